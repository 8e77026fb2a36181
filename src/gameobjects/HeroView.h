#pragma once

#include <cstdint>

namespace torvane::vael::gameobjects {

// The calls a blow makes on the hero's sprite.
class HeroView {
public:
    virtual ~HeroView() = default;
    // Shows the hero's loss `n`; `dir` points from the monster to the hero (radians, y down).
    virtual void damage(std::int32_t n, double dir) = 0;
};

}  // namespace torvane::vael::gameobjects
