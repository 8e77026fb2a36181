#pragma once

#include <functional>
#include <memory>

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
    // The same, bound to `owner` held weakly (usually the node itself or the node's owner):
    // nothing is called once the owner is gone. `f` is a member function of T taking the flag,
    // or a callable taking (T&, flag).
    template <class T, class F>
    static void onActivate(platform::DisplayObject& o, const std::weak_ptr<T>& owner, F f) {
        onActivate(o, [owner, f = std::move(f)](bool added) {
            if (auto p = owner.lock()) std::invoke(f, *p, added);
        });
    }
    template <class T, class F>
    static void onActivate(platform::DisplayObject& o, const std::shared_ptr<T>& owner, F f) {
        onActivate(o, std::weak_ptr<T>(owner), std::move(f));
    }
};

}  // namespace torvane::utils
