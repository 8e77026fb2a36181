#include "platform/AssetBudget.h"

namespace platform {

AssetBudget::AssetBudget(std::uint64_t limitBytes)
    : limit_(limitBytes), used_(std::make_shared<std::atomic<std::uint64_t>>(0)) {}

AssetBudget::Reservation AssetBudget::reserve(std::uint64_t bytes) {
    std::uint64_t used = used_->load();
    do {
        if (bytes > limit_ || used > limit_ - bytes) return nullptr;
    } while (!used_->compare_exchange_weak(used, used + bytes));
    // The deleter is what gives the bytes back; the pointer itself is only a non-null marker.
    return Reservation(used_.get(), [counter = used_, bytes](void*) { *counter -= bytes; });
}

}  // namespace platform
