#pragma once

#include <new>
#include <utility>

namespace platform {

// A static that is never destroyed, made in place without an allocation: for state the process may
// still use while it ends (an exit handler, the destructor of another static), whatever order the
// static destructors run in. What it holds stays reachable, so the leak check does not count it.
template <class T>
class NoDestructor {
public:
    template <class... Args>
    explicit NoDestructor(Args&&... args) {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& operator*() { return *std::launder(reinterpret_cast<T*>(storage_)); }
    T* operator->() { return &**this; }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace platform
