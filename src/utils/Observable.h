#pragma once

#include <utility>

#include "platform/Signal.h"

namespace torvane::utils {

// A value that announces every assignment, also of an equal value, through `changed`.
template <class T>
class Observable {
public:
    explicit Observable(T value) : _value(std::move(value)) {}
    virtual ~Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    [[nodiscard]] virtual T get_value() const { return _value; }

    // Stores, then dispatches; gives the value held afterwards (a listener may have assigned again).
    virtual T set_value(T v) {
        _value = v;
        changed.dispatch(v);
        return _value;
    }

    platform::Signal<T> changed;

protected:
    T _value;
};

}  // namespace torvane::utils
