#pragma once

#include <memory>
#include <vector>

#include "utils/Make.h"
#include "utils/PoolRegistry.h"

namespace torvane::utils {

// A free list of reusable objects, handed out last in, first out. New objects are made with no
// arguments. The pool neither resets nor checks what it is given: the user starts each reuse
// from a known state and gives an object back once, after it left the display and its tween ended.
// Every pool is listed in PoolRegistry while it exists, so that tests can empty them all at once.
template <class T>
class ObjectPool {
public:
    ObjectPool() = default;
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The object given back most recently, or a new one (also when that entry was null).
    virtual std::shared_ptr<T> get() {
        if (!recycled.empty()) {
            std::shared_ptr<T> o = std::move(recycled.back());
            recycled.pop_back();
            if (o) return o;
        }
        return make<T>();
    }
    virtual void recycle(std::shared_ptr<T> o) { recycled.push_back(std::move(o)); }
    virtual void clear() { recycled = {}; }

    std::vector<std::shared_ptr<T>> recycled;

private:
    static void clearPool(void* pool) { static_cast<ObjectPool*>(pool)->clear(); }
    PoolRegistry::Entry listed_{this, &clearPool};
};

}  // namespace torvane::utils
