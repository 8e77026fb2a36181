#pragma once

#include <memory>

#include "gameobjects/HeroView.h"

namespace torvane::vael::gameobjects {

// The hero of a level. It always stands on (`Saga::centerx`, `Saga::centery`), so it only carries
// its sprite, which the play screen owns and sets after starting the level.
class Hero {
public:
    std::weak_ptr<HeroView> sprite;
};

}  // namespace torvane::vael::gameobjects
