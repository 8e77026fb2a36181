/*
 * Stores the type and flags; dispatchers fill in both targets.
 */
#include "platform/Event.h"

namespace platform {

Event::Event(std::string_view type, bool bubbles, bool cancelable)
    : type_(type), bubbles_(bubbles), cancelable_(cancelable) {}

}  // namespace platform
