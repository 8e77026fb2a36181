#include "platform/Timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Clock.h"
#include "platform/TimerEvent.h"

namespace platform {

namespace {
// Running timers, in the order they started. Non-owning: a timer leaves when stopped or destroyed.
// Never freed, so that timers held by other statics can still leave it during static destruction.
std::vector<Timer*>& runningTimers() {
    static auto* timers = new std::vector<Timer*>;
    return *timers;
}

bool isRunning(Timer* timer) {
    const auto& live = runningTimers();
    return std::find(live.begin(), live.end(), timer) != live.end();
}
}  // namespace

Timer::Timer(double delayMs) : delay_(std::isnan(delayMs) || delayMs < 0 ? 0 : delayMs) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    due_ = static_cast<double>(getTimer()) + delay_;
    runningTimers().push_back(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    auto& live = runningTimers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Timer::pollAll(std::int64_t nowMs) {
    const double now = static_cast<double>(nowMs);
    const std::vector<Timer*> snapshot = runningTimers();
    for (Timer* timer : snapshot) {
        // A listener may have stopped or destroyed a later timer: check before touching it.
        if (!isRunning(timer) || now < timer->due_) continue;
        timer->due_ += timer->delay_;
        if (timer->due_ <= now) timer->due_ = now + timer->delay_;
        TimerEvent tick(TimerEvent::TIMER);
        timer->dispatchEvent(tick);
    }
}

}  // namespace platform
