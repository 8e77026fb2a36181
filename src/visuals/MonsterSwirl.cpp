/*
 * Plays one swirl. run draws the random start angle, turn and growth, then starts a two-second
 * tween through play; onUpdate maps the ratio to scale, alpha and rotation.
 */
#include "visuals/MonsterSwirl.h"

#include "platform/Random.h"
#include "utils/BitmapUtils.h"

namespace torvane::vael::visuals {

MonsterSwirl::MonsterSwirl() : bmp(utils::BitmapUtils::create("monster_swirl")) {
    bmp->setSmoothing(true);
    // Centres the picture on the swirl's origin, so scaling and rotation happen around its middle.
    bmp->setX(-bmp->width() * 0.5);
    bmp->setY(-bmp->height() * 0.5);
    addChild(bmp);
}

void MonsterSwirl::run() {
    a = platform::random() * 360;
    const double m = platform::random();
    const double c = platform::random();
    t = c < 0.5 ? m * 90 : m * -90;
    s = platform::random() + 1;
    play(2, &MonsterSwirl::onUpdate);
}

void MonsterSwirl::onUpdate(double p) {
    // The scale grows from 0.5 to 0.5 + s, for example 0.5 to 2.0 with s = 1.5.
    const double scale = s * p + 0.5;
    setScaleY(scale);
    setScaleX(scale);
    // Alpha rises to 1 at p = 0.5 and falls back to 0.
    setAlpha(p < 0.5 ? 2 * p : 2 * (1 - p));
    setRotation(a + t * p);
}

}  // namespace torvane::vael::visuals
