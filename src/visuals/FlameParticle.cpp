/*
 * Gives the torch flame its default constructor; everything else comes from detail::FlameEffect.
 */
#include "visuals/FlameParticle.h"

namespace torvane::vael::visuals {

FlameParticle::FlameParticle() = default;

}  // namespace torvane::vael::visuals
