#pragma once

#include <memory>
#include <utility>

namespace torvane::utils {

// The one way to create an object that needs a reference to itself while it is built (it starts
// tweens bound to itself, subscribes itself, or emits into itself): the constructor only sets
// fields; `init()` holds the rest and runs once a shared_ptr owns the object, so
// shared_from_this never runs inside a constructor.
//
// A class may keep its constructor and `init` private and befriend `Construction`.
class Construction {
public:
    template <class T, class... A>
    static std::shared_ptr<T> make(A&&... args) {
        std::shared_ptr<T> object(new T(std::forward<A>(args)...));
        if constexpr (requires { object->init(); }) object->init();
        return object;
    }
};

template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    return Construction::make<T>(std::forward<A>(args)...);
}

}  // namespace torvane::utils
