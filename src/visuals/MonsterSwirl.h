#pragma once

#include <memory>

#include "platform/Image.h"
#include "utils/Make.h"
#include "visuals/PooledEffect.h"

namespace torvane::vael::visuals {

// A faint swirl behind a monster: the picture "monster_swirl", centred on its own origin, grows,
// turns and fades in and out over two seconds, then leaves its parent and goes back to `pool`.
class MonsterSwirl : public PooledEffect<MonsterSwirl> {
public:
    // Draws the start angle, the turn's size, the turn's sign and the growth, in that order.
    virtual void run();
    virtual void onUpdate(double p);

    std::shared_ptr<platform::Image> bmp;
    // Degrees at the start of the life, [0, 360).
    double a = 0;
    // Degrees turned over the life, (-90, 90).
    double t = 0;
    // Scale gained over the life, [1, 2).
    double s = 0;

protected:
    MonsterSwirl();

private:
    friend class torvane::utils::Construction;
};

}  // namespace torvane::vael::visuals
