#pragma once

// The effect pools of the screens, for tests that check a fixture leaves none of them filled.

#include "scenes/FlameParticle.h"
#include "visuals/FlameParticle.h"
#include "visuals/MonsterSwirl.h"
#include "visuals/RuneSprite.h"
#include "visuals/Swirl.h"
#include "visuals/detail/ColorParticle.h"

namespace screens_testing {

// Calls f on each pool the screens take effects from.
template <class F>
void forEachEffectPool(F&& f) {
    namespace vis = torvane::vael::visuals;
    f(vis::Swirl::pool);
    f(vis::MonsterSwirl::pool);
    f(vis::FlameParticle::pool);
    f(torvane::vael::scenes::FlameParticle::pool);
    f(vis::RuneSprite::pool);
    f(vis::detail::ColorParticle::pool);
}

// Puts one object into every pool.
inline void fillEveryEffectPool() {
    forEachEffectPool([](auto& pool) { pool.recycle(pool.get()); });
}

// How many pools hold objects.
inline int filledEffectPools() {
    int filled = 0;
    forEachEffectPool([&](auto& pool) { filled += !pool.recycled.empty(); });
    return filled;
}

}  // namespace screens_testing
