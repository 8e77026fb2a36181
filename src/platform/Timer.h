#pragma once

#include <cstdint>

#include "platform/EventDispatcher.h"

namespace platform {

// A repeating timer on the main thread: once started, it raises a "timer" TimerEvent each time its
// delay has passed, until stopped. Nothing runs by itself: the main loop calls Timer::pollAll once a
// frame, and each running timer fires at most once per poll. A late poll does not make up missed
// beats; the next one is due a delay after the one just fired (or after now, when that is past).
class Timer : public EventDispatcher {
public:
    // A negative or NaN delay counts as 0 (fires at every poll).
    explicit Timer(double delayMs);
    ~Timer() override;

    [[nodiscard]] double delay() const { return delay_; }
    // Starting counts the first delay from now on the platform clock (getTimer(), which the loop's
    // pollAll times must come from too); starting a running timer does nothing.
    void start();
    void stop();
    [[nodiscard]] bool running() const { return running_; }

    static void pollAll(std::int64_t nowMs);

private:
    double delay_;
    double due_ = 0;
    bool running_ = false;
};

}  // namespace platform
