#pragma once

namespace torvane::vael::gameobjects {

// What an entity's sprite is to the rules. The sprite owns its own effects and ends them when it
// finds its entity gone; the rules only take it off the display.
class EntityView {
public:
    virtual ~EntityView() = default;
    // Removes the sprite from its parent, if it has one; nothing else changes.
    virtual void detach() = 0;
};

}  // namespace torvane::vael::gameobjects
