#pragma once

#include "utils/Make.h"
#include "visuals/detail/FlameEffect.h"

namespace torvane::vael::visuals {

// A flame of the hero's torch. Taken from `pool`, started with `emit` at the torch tip and added
// to the hero sprite; it leaves the sprite and goes back to `pool` after its second.
class FlameParticle : public detail::FlameEffect<FlameParticle> {
private:
    friend class torvane::utils::Construction;
    FlameParticle();
};

}  // namespace torvane::vael::visuals
