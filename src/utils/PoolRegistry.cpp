#include "utils/PoolRegistry.h"

namespace torvane::utils {
namespace {

// Constant-initialised, so it is there before the first pool is made and after the last is gone.
constinit PoolRegistry::Entry* head = nullptr;

}  // namespace

PoolRegistry::Entry::Entry(void* pool, void (*clear)(void*)) noexcept
    : pool_(pool), clear_(clear), next_(head) {
    if (head) head->prev_ = this;
    head = this;
}

PoolRegistry::Entry::~Entry() {
    if (prev_)
        prev_->next_ = next_;
    else
        head = next_;
    if (next_) next_->prev_ = prev_;
}

void PoolRegistry::clearAll() {
    for (Entry* e = head; e; e = e->next_)
        e->clear_(e->pool_);
}

}  // namespace torvane::utils
