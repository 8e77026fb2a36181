/*
 * Draws a bar as two stretched copies of one opaque pixel and animates its length. set cancels any
 * running slide, then does one of three things: it tweens from the drawn length to the new one,
 * clears both lines for NaN, or sets the length at once when there was no earlier number or the
 * value is the same. setSize applies the stored value again at the new length.
 */
#include "visuals/Meter.h"

#include <cmath>

#include "platform/PixelBuffer.h"

namespace torvane::vael::visuals {

Meter::Meter(std::uint32_t color) {
    // Alpha is forced to opaque, and only the low 24 bits of color are kept.
    auto pixel = std::make_shared<platform::PixelBuffer>(1, 1, false, 0xFF000000u | (color & 0xFFFFFFu));
    line1 = addChild(std::make_shared<platform::Image>(pixel));
    line2 = std::make_shared<platform::Image>(pixel);
    line2->setY(1);
    addChild(line2);
}

void Meter::setSize(double width) {
    rWidth = width;
    set(value);
}

void Meter::set(double v) {
    if (tweener) {
        tweener->stop();
        tweener = nullptr;
    }
    if (!std::isnan(v) && !std::isnan(value) && v != value) {
        // Starts from the drawn width, so a slide cut short carries on from where it stopped. With
        // rWidth 68 and a move from 0.5 to 0.25, d = 17 − 34 = −17, and the width runs from 34 at
        // p = 0 to 17 at p = 1.
        double start = line1->width();
        double d = rWidth * v - start;
        auto self = std::static_pointer_cast<Meter>(shared_from_this());
        tweener = processes::Tweener::run(SLIDE_TIME, self, [v, d](Meter& m, double p) {
            m.line1->setWidth(m.rWidth * v - (1 - p) * d);
            m.line2->setWidth(m.line1->width() - 1);
        });
        // The end clears tweener, so the next set has nothing to stop.
        tweener->onComplete<&Meter::onComplete>(self);
    } else if (std::isnan(v)) {
        // NaN hides both lines.
        line2->setWidth(0);
        line1->setWidth(0);
    } else {
        line1->setWidth(rWidth * v);
        // At 0 this is -1: the pixel mirrored to the near side of the origin, under the pattern.
        line2->setWidth(line1->width() - 1);
    }
    value = v;
}

void Meter::onComplete() {
    tweener = nullptr;
}

}  // namespace torvane::vael::visuals
