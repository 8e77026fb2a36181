#pragma once

namespace torvane::utils {

// A source of frame ticks: it listens to some recurring platform event and fires the tick.
class RecurringEventDispatcher {
public:
    virtual ~RecurringEventDispatcher() = default;
    virtual void stop() {}
};

}  // namespace torvane::utils
