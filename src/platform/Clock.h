#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// Milliseconds since the application started; never decreasing. 64 bits, so it never wraps.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t getTimer() const = 0;
};

// The clock everything reads; the SDL layer installs the real one, tests a fake. Without one (or
// after setClock(nullptr), which cannot fail) a steady clock counts from when it was put in.
std::int64_t getTimer();
void setClock(std::shared_ptr<Clock> clock);

// A clock moved by hand (tests, headless runs).
class ManualClock final : public Clock {
public:
    std::int64_t getTimer() const override { return now; }
    std::int64_t now = 0;
};

}  // namespace platform
