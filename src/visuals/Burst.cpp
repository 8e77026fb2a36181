/*
 * A burst is a container filled at creation with pooled colour particles. Each particle gets a
 * random speed and an angle, either anywhere on the circle or within a narrow cone about a
 * direction. Each particle then tweens outward, fading and shrinking. At the end it returns to the
 * pool and asks the burst whether it is empty, and an empty burst removes itself from its parent.
 */
#include "visuals/Burst.h"

#include <cmath>
#include <numbers>

#include "platform/Random.h"
#include "utils/BitmapUtils.h"
#include "visuals/detail/ColorParticle.h"

namespace torvane::vael::visuals {

using detail::ColorParticle;

std::shared_ptr<Burst> Burst::into(platform::Container* parent, double x, double y, std::uint32_t color,
                                   std::int32_t count, double dir) {
    if (!parent) return nullptr;
    auto burst = utils::make<Burst>(color, count, dir);
    burst->setX(x);
    burst->setY(y);
    parent->addChild(burst);
    return burst;
}

void Burst::init() {
    auto self = std::static_pointer_cast<Burst>(shared_from_this());
    for (std::int32_t i = 0; i < count_; ++i) {
        auto particle = ColorParticle::pool.get();
        // A double is compared with the integer sentinel: only a direction of exactly 1000 means
        // every way.
        if (dir_ != MAGIC) {
            particle->emitDir(self, color_, dir_);
        } else {
            particle->emitCirc(self, color_);
        }
    }
}

void Burst::update() {
    if (numChildren() == 0 && parent()) parent()->removeChild(this);
}

namespace detail {

// The -0.5 offset centres the one-pixel image on the particle's origin, so scaling grows it about
// its centre.
ColorParticle::ColorParticle() : bmp(std::make_shared<platform::Image>(nullptr)) {
    bmp->setX(-0.5);
    bmp->setY(-0.5);
    addChild(bmp);
}

void ColorParticle::emit(const std::shared_ptr<Burst>& burst_, std::uint32_t color, double angle) {
    burst = burst_;
    bmp->setBuffer(utils::BitmapUtils::getColor(color));
    double speed = platform::random() * 24 + 8;
    vx = speed * std::cos(angle);
    vy = speed * std::sin(angle);
    play(1, &ColorParticle::onUpdate);
    burst_->addChild(std::static_pointer_cast<ColorParticle>(shared_from_this()));
}

void ColorParticle::emitCirc(const std::shared_ptr<Burst>& burst_, std::uint32_t color) {
    double angle = platform::random() * std::numbers::pi * 2;
    emit(burst_, color, angle);
}

void ColorParticle::emitDir(const std::shared_ptr<Burst>& burst_, std::uint32_t color, double dir) {
    // The spread is pi/4, centred on dir: a dir of 0 gives angles between about -0.39 and 0.39
    // radians.
    double angle = (platform::random() - 0.5) * std::numbers::pi * 0.25 + dir;
    emit(burst_, color, angle);
}

void ColorParticle::onUpdate(double p) {
    // The square root makes the particle start fast and slow down. At p 0.25 it is already halfway
    // out, with alpha 0.75 and scale 1.5.
    double q = std::sqrt(p);
    setX(vx * q);
    setY(vy * q);
    setAlpha(1 - p);
    setScaleX(2 * (1 - p));
    setScaleY(2 * (1 - p));
}

void ColorParticle::onComplete() {
    // Leaves the burst and goes back to the pool first; the burst then sees whether it is empty.
    PooledEffect::onComplete();
    if (auto b = burst.lock()) b->update();
}

}  // namespace detail
}  // namespace torvane::vael::visuals
