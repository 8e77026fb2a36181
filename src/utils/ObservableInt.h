#pragma once

#include <cstdint>

#include "utils/Observable.h"

namespace torvane::utils {

// A clamped integer. Every assignment first dispatches `changed2(new, delta)` while the old value
// is still held, then stores and dispatches `changed(new)`.
class ObservableInt : public Observable<std::int32_t> {
public:
    // The value is stored as given: not clamped, nothing dispatched.
    ObservableInt(std::int32_t value, std::int32_t min, std::int32_t max);

    std::int32_t set_value(std::int32_t v) override;

    platform::Signal<std::int32_t, std::int32_t> changed2;
    std::int32_t min;
    std::int32_t max;
};

}  // namespace torvane::utils
