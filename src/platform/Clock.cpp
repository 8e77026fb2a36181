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

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<SteadyClock>();
    return c;
}

}  // namespace

std::int64_t getTimer() {
    return current()->getTimer();
}

void setClock(std::shared_ptr<Clock> clock) {
    current() = clock ? std::move(clock) : std::make_shared<SteadyClock>();
}

}  // namespace platform
