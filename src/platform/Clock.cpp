#include "platform/Clock.h"

#include <chrono>

namespace platform {
namespace {

class SteadyClock final : public Clock {
public:
    std::int64_t getTimer() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     start_)
            .count();
    }
    void restart() { start_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// In static storage and shared without an owner, so that putting it back allocates nothing:
// destructors do that.
std::shared_ptr<Clock> restartedSteadyClock() {
    static SteadyClock clock;
    clock.restart();
    return std::shared_ptr<Clock>(std::shared_ptr<Clock>(), &clock);
}

std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = restartedSteadyClock();
    return c;
}

}  // namespace

std::int64_t getTimer() {
    return current()->getTimer();
}

void setClock(std::shared_ptr<Clock> clock) {
    current() = clock ? std::move(clock) : restartedSteadyClock();
}

}  // namespace platform
