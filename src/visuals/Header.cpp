/*
 * Builds the header's bars, pattern and rune strip, and keeps them in step with the run's
 * counters. init makes each part, connects it to the matching Saga counter and calls its handler
 * once with the current value, so the display starts right; subscriptions_ keeps the connections.
 * Health and torch are Meters set to the value over its maximum and mirrored about the origin, and
 * a rise in either throws a Burst from the bar's end. The rune strip is redrawn as a new pixel
 * buffer on each change.
 */
#include "visuals/Header.h"

#include <numbers>

#include "gameobjects/Saga.h"
#include "platform/PixelBuffer.h"
#include "utils/BitmapUtils.h"
#include "utils/DisplayObjectExtender.h"
#include "visuals/Burst.h"

namespace torvane::vael::visuals {

using gameobjects::Saga;

void Header::init() {
    auto self = std::static_pointer_cast<Header>(shared_from_this());

    health = utils::make<Meter>(HEALTH_COLOR);
    health->setX(-1.5);
    health->setY(7);
    // The negative scale makes the health bar grow leftward from -1.5, while the torch bar grows
    // rightward from 1.5.
    health->setScaleX(-1);
    health->setSize(BAR_LENGTH);
    addChild(health);
    subscriptions_ += Saga::health->changed2.connect<&Header::onHealthChanged>(self);
    onHealthChanged(Saga::health->get_value());

    torch = utils::make<Meter>(TORCH_COLOR);
    torch->setX(1.5);
    torch->setY(7);
    torch->setSize(BAR_LENGTH);
    addChild(torch);
    subscriptions_ += Saga::torch->changed2.connect<&Header::onTorchChanged>(self);
    onTorchChanged(Saga::torch->get_value());

    auto pattern = utils::BitmapUtils::create("pattern");
    utils::DisplayObjectExtender::centerX(*pattern);
    // Added after the bars, so the pattern draws over their inner ends.
    addChild(pattern);

    // Stays empty until there is at least one rune.
    shine = std::make_shared<platform::Image>(nullptr);
    shine->setX(-10.5);
    shine->setY(14);
    shine->setBlendMode(platform::BlendMode::Add);
    addChild(shine);

    subscriptions_ += Saga::wayRunes->changed.connect<&Header::onWayRunesChanged>(self);
    onWayRunesChanged(Saga::wayRunes->get_value());
}

void Header::onHealthChanged(std::int32_t value, std::int32_t delta) {
    // A value of 5 against a maximum of 10 sets the bar to 0.5.
    health->set(value / static_cast<double>(Saga::MAX_HEALTH));
    // Losses and init's first call, where delta defaults to 0, throw nothing; a gain of 3 throws 6
    // particles toward angle pi.
    if (delta < 1) return;
    // Measured after `set`: the slide is still at its start, so the burst leaves the old end.
    Burst::into(this, health->x() - health->width(), health->y() + 1, HEALTH_COLOR, 2 * delta,
                std::numbers::pi);
}

void Header::onTorchChanged(std::int32_t value, std::int32_t delta) {
    torch->set(value / static_cast<double>(Saga::MAX_TORCH));
    if (delta < 1) return;
    // Half as many particles, cut toward zero: a gain of 1 gives 0 and 3 gives 1, aimed at angle
    // 0.
    Burst::into(this, torch->x() + torch->width(), torch->y() + 1, TORCH_COLOR,
                static_cast<std::int32_t>(delta * 0.5), 0);
}

void Header::onWayRunesChanged(std::int32_t n) {
    // The old strip is freed before a new one is made, so only one buffer is ever held.
    if (auto old = shine->buffer()) {
        old->dispose();
        shine->setBuffer(nullptr);
    }
    // At zero runes the shine stays blank.
    if (n < 1) return;
    // A transparent strip 4n − 1 wide: 3 runes give 11 × 4, and the inset fill colours a 9 × 2
    // core.
    auto strip = std::make_shared<platform::PixelBuffer>(4 * n - 1, 4, true, 0x00000000);
    strip->fillRect({1, 1, static_cast<double>(strip->width() - 2), static_cast<double>(strip->height() - 2)},
                    STRIP_COLOR);
    shine->setBuffer(strip);
    // Drawn 2 pixels larger than its buffer, with smoothing.
    shine->setWidth(strip->width() + 2);
    shine->setHeight(strip->height() + 2);
    shine->setSmoothing(true);
    // This also runs from init, so a level that starts with runes bursts too. With n = 3 the burst
    // is at x = 0; reaching MAX_WAY_RUNES doubles it to 10 particles.
    Burst::into(this, 4 * n - 12, 17, RUNE_BURST_COLOR, n == Saga::MAX_WAY_RUNES ? 10 : 5);
}

}  // namespace torvane::vael::visuals
