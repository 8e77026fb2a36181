#pragma once

#include <string_view>

#include "platform/Event.h"

namespace platform {

// Raised by a running Timer each time its delay has passed.
class TimerEvent : public Event {
public:
    static constexpr std::string_view TIMER = "timer";

    explicit TimerEvent(std::string_view type, bool bubbles = false, bool cancelable = false);
};

}  // namespace platform
