#pragma once

#include "utils/Make.h"
#include "visuals/PooledEffect.h"

namespace torvane::vael::visuals {

// The picture "swirl" appearing, growing, turning and fading out again, centred on its own
// origin. Taken from `pool`; its user places it and adds it to a layer, and it takes itself off
// that layer and back to the pool when its life ends.
class Swirl : public PooledEffect<Swirl> {
public:
    // Four seconds, or two when `fast`. Draws the start angle, the turn's size, the turn's sign
    // and the growth, in that order; neither places the swirl nor adds it anywhere.
    virtual void run(bool fast = false);
    virtual void onUpdate(double p);

    // Degrees at the start of the life, [0, 360).
    double a = 0;
    // Degrees turned over the life, (-90, 90).
    double t = 0;
    // Scale gained over the life, [1, 2).
    double s = 0;

protected:
    Swirl();

private:
    friend class torvane::utils::Construction;
};

}  // namespace torvane::vael::visuals
