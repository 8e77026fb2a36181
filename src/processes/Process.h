#pragma once

#include <functional>
#include <memory>

#include "platform/Signal.h"

namespace torvane::processes {

// Something that runs over time and announces its end through `complete`.
class Process : public std::enable_shared_from_this<Process> {
public:
    Process() = default;
    virtual ~Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    virtual Process& start() { return *this; }
    virtual Process& stop() { return *this; }
    virtual Process& pause() { return *this; }
    virtual Process& resume() { return *this; }

    // Adding the same listener twice has no effect.
    virtual Process& onComplete(platform::Slot<> callback);
    Process& onComplete(std::function<void()> callback);
    // Bound to an owner held weakly: nothing is called once the owner is gone. `f` is a member
    // function of T or a callable taking T&; `onComplete<&T::m>(owner)` keeps the method's
    // identity, so binding it twice adds it once.
    template <class T, class F>
    Process& onComplete(const std::weak_ptr<T>& owner, F f) {
        return onComplete(platform::Slot<>::bound(owner, std::move(f)));
    }
    template <class T, class F>
    Process& onComplete(const std::shared_ptr<T>& owner, F f) {
        return onComplete(std::weak_ptr<T>(owner), std::move(f));
    }
    template <auto M, class T>
    Process& onComplete(const std::weak_ptr<T>& owner) {
        return onComplete(platform::Slot<>::method<M>(owner));
    }
    template <auto M, class T>
    Process& onComplete(const std::shared_ptr<T>& owner) {
        return onComplete<M>(std::weak_ptr<T>(owner));
    }

    platform::Signal<> complete;
};

}  // namespace torvane::processes
