#pragma once

#include <cstdint>
#include <memory>

#include "platform/Image.h"
#include "platform/Random.h"
#include "utils/BitmapUtils.h"
#include "visuals/PooledEffect.h"

namespace torvane::vael::visuals::detail {

// What every flame particle does: a tiny additive square that rises, spins, flares up and fades
// out within a second. The torch and the title screen each have their own particle class on top
// of this, so that each keeps a pool of its own (`T::pool`).
template <class T>
class FlameEffect : public PooledEffect<T> {
public:
    static constexpr std::uint32_t COLOR = 0x442211;
    static constexpr double LIFE = 1;
    static constexpr double RISE = 12;

    // Starts a life between 0 and 1 pixel right of and below (x, y) in the parent's coordinates.
    // Draws the x jitter, the y jitter and the spin, in that order. The caller adds the particle.
    virtual std::shared_ptr<T> emit(double x, double y) {
        sx = platform::random() + x;
        sy = platform::random() + y;
        rs = platform::random() * 720 - 360;
        this->play(LIFE, &T::onUpdate);
        return std::static_pointer_cast<T>(this->shared_from_this());
    }

    virtual void onUpdate(double p) {
        this->setX(sx);
        this->setY(sy - RISE * p * p);
        this->setRotation(rs * p);
        this->setAlpha(p < 0.2 ? 5 * p : 1.25 * (1 - p));
        const double scale = 2 * (1 - p);
        this->setScaleY(scale);
        this->setScaleX(scale);
    }

    std::shared_ptr<platform::Image> bmp;
    // x for the whole life.
    double sx = 0;
    // y at the start of the life.
    double sy = 0;
    // Degrees turned by the end of the life.
    double rs = 0;

protected:
    FlameEffect() : bmp(std::make_shared<platform::Image>(utils::BitmapUtils::getColor(COLOR))) {
        bmp->setSmoothing(false);
        bmp->setX(-bmp->width() * 0.5);
        bmp->setY(-bmp->height() * 0.5);
        this->addChild(bmp);
        this->setBlendMode(platform::BlendMode::Add);
    }
};

}  // namespace torvane::vael::visuals::detail
