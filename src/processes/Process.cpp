/*
 * Adds completion listeners to `complete` and returns the process for chaining; plain functions
 * become slots.
 */
#include "processes/Process.h"

namespace torvane::processes {

Process& Process::onComplete(platform::Slot<> callback) {
    complete.add(std::move(callback));
    return *this;
}

Process& Process::onComplete(std::function<void()> callback) {
    return onComplete(platform::Slot<>::fn(std::move(callback)));
}

}  // namespace torvane::processes
