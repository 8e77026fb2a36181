#pragma once

#include <functional>

#include "platform/DisplayObject.h"

namespace torvane::utils {

// Placement relative to a node's own bounds, and stage-membership callbacks.
class DisplayObjectExtender {
public:
    // Puts the centre of the node's bounds on the parent's origin, horizontally.
    static void centerX(platform::DisplayObject& o);
    static void centerY(platform::DisplayObject& o);
    // x first, then y.
    static void center(platform::DisplayObject& o);
    static void right(platform::DisplayObject& o);
    static void bottom(platform::DisplayObject& o);

    // Calls back with true whenever the node (or an ancestor) joins the stage and with false when
    // it is about to leave; nothing at subscription. The node holds the callback, so a callback
    // that refers back to the node's owner should do so weakly.
    static void onActivate(platform::DisplayObject& o, std::function<void(bool)> callback);
};

}  // namespace torvane::utils
