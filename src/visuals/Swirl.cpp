/*
 * Plays one swirl life: the constructor centres the smoothed picture on its origin, `run` draws
 * the random start angle, turn and growth, and each tween step sets scale, alpha and rotation from
 * the progress.
 */
#include "visuals/Swirl.h"

#include "platform/Random.h"
#include "utils/BitmapUtils.h"

namespace torvane::vael::visuals {

Swirl::Swirl() {
    auto picture = utils::BitmapUtils::create("swirl");
    picture->setSmoothing(true);
    picture->setX(-picture->width() * 0.5);
    picture->setY(-picture->height() * 0.5);
    addChild(picture);
}

void Swirl::run(bool fast) {
    const double duration = fast ? 2 : 4;
    a = platform::random() * 360;
    const double m = platform::random();
    const double c = platform::random();
    t = c < 0.5 ? m * 90 : m * -90;
    s = platform::random() + 1;
    play(duration, &Swirl::onUpdate);
}

void Swirl::onUpdate(double p) {
    const double scale = s * p + 0.5;
    setScaleY(scale);
    setScaleX(scale);
    // Alpha rises to 1 at mid-life and falls back to 0, while scale goes from 0.5 at the start to
    // s + 0.5.
    setAlpha(p < 0.5 ? 2 * p : 2 * (1 - p));
    setRotation(p * t + a);
}

}  // namespace torvane::vael::visuals
