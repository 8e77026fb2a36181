/*
 * Defines the private constructor, reached through the friend construction helper.
 */
#include "scenes/FlameParticle.h"

namespace torvane::vael::scenes {

FlameParticle::FlameParticle() = default;

}  // namespace torvane::vael::scenes
