#pragma once

#include "utils/Make.h"
#include "visuals/detail/FlameEffect.h"

namespace torvane::vael::scenes {

// A flame of the title screen's torch. The same as the hero's flame, but with a pool of its own:
// the two kinds never stand in for each other.
class FlameParticle : public visuals::detail::FlameEffect<FlameParticle> {
private:
    friend class torvane::utils::Construction;
    FlameParticle();
};

}  // namespace torvane::vael::scenes
