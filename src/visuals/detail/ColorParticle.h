#pragma once

#include <cstdint>
#include <memory>

#include "platform/Image.h"
#include "visuals/PooledEffect.h"

namespace torvane::vael::visuals {
class Burst;
}

namespace torvane::vael::visuals::detail {

// One square of a burst: flies from the burst's origin to (vx, vy) while it fades and shrinks
// for a second, then leaves the burst, goes back to its pool and tells the burst. Private to
// the burst; defined in Burst.cpp.
class ColorParticle : public PooledEffect<ColorParticle> {
public:
    ColorParticle();

    virtual void emit(const std::shared_ptr<Burst>& burst, std::uint32_t color, double angle);
    // Any direction.
    virtual void emitCirc(const std::shared_ptr<Burst>& burst, std::uint32_t color);
    // Within 22.5 degrees of `dir` either way.
    virtual void emitDir(const std::shared_ptr<Burst>& burst, std::uint32_t color, double dir);
    virtual void onUpdate(double p);
    void onComplete() override;

    std::shared_ptr<platform::Image> bmp;
    double vx = 0;
    double vy = 0;
    // Weak, so that a burst dropped while it plays is freed with nothing left pointing at it.
    std::weak_ptr<Burst> burst;
};

}  // namespace torvane::vael::visuals::detail
