#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Event.h"

namespace platform {

// A key pressed or released; the stage sends it to its focus object, from where it bubbles up.
// Held keys repeat as further key-down events.
class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    KeyboardEvent(std::string_view type, std::int32_t keyCode, bool bubbles = true, bool cancelable = false);

    [[nodiscard]] std::int32_t keyCode() const { return keyCode_; }

private:
    std::int32_t keyCode_;
};

}  // namespace platform
