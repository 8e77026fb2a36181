/*
 * Builds a keyboard event, storing the key code beside the base event fields.
 */
#include "platform/KeyboardEvent.h"

namespace platform {

KeyboardEvent::KeyboardEvent(std::string_view type, std::int32_t keyCode, bool bubbles, bool cancelable)
    : Event(type, bubbles, cancelable), keyCode_(keyCode) {}

}  // namespace platform
