/*
 * Builds timer events by passing the type and flags on to Event.
 */
#include "platform/TimerEvent.h"

namespace platform {

TimerEvent::TimerEvent(std::string_view type, bool bubbles, bool cancelable)
    : Event(type, bubbles, cancelable) {}

}  // namespace platform
