/*
 * Moves an entity's sprite within its parent, and takes it off the parent when asked.
 */
#include "visuals/EntitySprite.h"

namespace torvane::vael::visuals {

void EntitySprite::place(double x, double y) {
    setX(x);
    setY(y);
}

void EntitySprite::detach() {
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace torvane::vael::visuals
