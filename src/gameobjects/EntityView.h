#pragma once

#include <memory>

namespace platform {
class DisplayObject;
}

namespace torvane::vael::gameobjects {

// What an entity's sprite is to the rules and to the terrain view. The sprite owns its own effects
// and ends them when it finds its entity gone; the rules only take it off the display. A view that
// shows nothing (the rules' own, in headless runs) keeps the defaults: no node, placing does nothing.
class EntityView {
public:
    virtual ~EntityView() = default;
    // Removes the sprite from its parent, if it has one; nothing else changes.
    virtual void detach() = 0;
    // The node the terrain view stacks in its entity layer; null when there is nothing to show.
    [[nodiscard]] virtual std::shared_ptr<platform::DisplayObject> node() { return nullptr; }
    // Puts the sprite at that point of its parent; a sprite may apply its own adjustments.
    virtual void place(double /*x*/, double /*y*/) {}
};

}  // namespace torvane::vael::gameobjects
