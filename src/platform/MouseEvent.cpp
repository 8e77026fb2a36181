/*
 * Passes type, bubbling and cancelability to Event and keeps the stage coordinates.
 */
#include "platform/MouseEvent.h"

namespace platform {

MouseEvent::MouseEvent(std::string_view type, double stageX, double stageY, bool bubbles, bool cancelable)
    : Event(type, bubbles, cancelable), stageX_(stageX), stageY_(stageY) {}

}  // namespace platform
