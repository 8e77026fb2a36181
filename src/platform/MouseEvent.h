#pragma once

#include <string_view>

#include "platform/Event.h"

namespace platform {

// A pointer press at a stage position. A node's own view of the position is its mouseX()/mouseY().
class MouseEvent : public Event {
public:
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";

    MouseEvent(std::string_view type, double stageX, double stageY, bool bubbles = true,
               bool cancelable = false);

    [[nodiscard]] double stageX() const { return stageX_; }
    [[nodiscard]] double stageY() const { return stageY_; }

private:
    double stageX_;
    double stageY_;
};

}  // namespace platform
