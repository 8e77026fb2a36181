#pragma once

#include <cstdint>

#include "gameobjects/EntityView.h"

namespace torvane::vael::gameobjects {

// The calls a monster makes on its sprite. The sprite follows the deck through `Deck::changed`.
// Virtual base: a sprite class may implement the entity part once for runes and monsters alike.
class MonsterView : public virtual EntityView {
public:
    // Slides the picture by (dx, dy) pixels after the monster stepped one cell.
    virtual void offset(double dx, double dy) = 0;
    // Faces the hero's column.
    virtual void turn() = 0;
    // The boss came back on a new cell.
    virtual void respawn() = 0;
    // Shows the monster's loss `n` from a blow coming from direction `dir` (radians, y down).
    virtual void damage(std::int32_t n, double dir) = 0;
};

}  // namespace torvane::vael::gameobjects
