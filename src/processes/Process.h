#pragma once

#include <functional>
#include <memory>

#include "platform/Signal.h"

namespace torvane::processes {

// Something that runs over time and announces its end through `complete`.
class Process : public std::enable_shared_from_this<Process> {
public:
    Process() = default;
    virtual ~Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    virtual Process& start() { return *this; }
    virtual Process& stop() { return *this; }
    virtual Process& pause() { return *this; }
    virtual Process& resume() { return *this; }

    // Adding the same listener twice has no effect.
    virtual Process& onComplete(platform::Slot<> callback);
    Process& onComplete(std::function<void()> callback);

    platform::Signal<> complete;
};

}  // namespace torvane::processes
