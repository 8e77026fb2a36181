#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/Clock.h"

namespace testing_support {

// A clock moved by hand, starting at `startMs`, for one scope; then the default clock again.
class ScopedClock {
public:
    explicit ScopedClock(std::int64_t startMs = 1000) : clock_(std::make_shared<platform::ManualClock>()) {
        clock_->now = startMs;
        platform::setClock(clock_);
    }
    ~ScopedClock() { platform::setClock(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    // Moves the clock on by whole milliseconds.
    void advance(double seconds) { clock_->now += std::llround(seconds * 1000); }

    [[nodiscard]] const std::shared_ptr<platform::ManualClock>& get() const { return clock_; }
    platform::ManualClock* operator->() const { return clock_.get(); }

private:
    std::shared_ptr<platform::ManualClock> clock_;
};

}  // namespace testing_support
