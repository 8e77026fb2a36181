/*
 * Tests Meter, which draws a value between 0 and 1 of a length as two one-pixel images stretched
 * horizontally: the upper line is value × length wide and the lower line is one pixel shorter. The
 * table test replays steps of setSize, set and tick, and after each step checks both stretches and
 * whether a tweener is running. A final tick checks that no slide stays on Updater's tick. Further
 * tests check how the lines are built and that a running slide does not keep its meter alive.
 */
#include "visuals/Meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/TickFixture.h"
#include "utils/Make.h"
#include "utils/Updater.h"

namespace {

using torvane::utils::make;
using torvane::utils::Updater;
using torvane::vael::visuals::Meter;

// NaN is the "no value" state: a new meter starts with it, and setting it clears both lines to 0
// without a slide.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class MeterTest : public testing_support::TickFixture {};

// A line's width is the stretch of its one-pixel image, so a negative one shows as a mirrored
// scale; the table reads the stretches.
TEST_F(MeterTest, JumpsOrSlidesAsTheValuesCome) {
    // SetSize and Set take arg as a length or a value; Tick takes arg as seconds.
    enum Op { SetSize, Set, Tick };
    struct Step {
        Op op;
        double arg;
        double line1, line2;
        bool sliding;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    // Slides are linear over 0.2 s. Going from 1 to 0.5 on a 68-px bar, 0.05 s in gives 68 - 34 ×
    // 0.25 = 59.5, and 0.15 s in gives 68 - 34 × 0.75 = 42.5. A slide redirected at 51 toward 1
    // reaches 51 + 17 × 0.5 = 59.5 after 0.1 s.
    const std::vector<Case> cases = {
        {"a fresh meter shows one pixel; a length without a value shows nothing",
         {{SetSize, 68, 0, 0, false}}},
        {"the first number jumps", {{SetSize, 68, 0, 0, false}, {Set, 1, 68, 67, false}}},
        {"a number before the length shows at length 0",
         {{Set, 0.5, 0, -1, false}, {SetSize, 10, 5, 4, false}}},
        {"another number slides linearly over 0.2 s",
         {{SetSize, 68, 0, 0, false},
          {Set, 1, 68, 67, false},
          {Set, 0.5, 68, 67, true},
          {Tick, 0.05, 59.5, 58.5, true},
          {Tick, 0.1, 42.5, 41.5, true},
          {Tick, 0.05, 34, 33, false},
          {Tick, 0.1, 34, 33, false}}},
        {"a new number slides from wherever the bar stands",
         {{SetSize, 68, 0, 0, false},
          {Set, 1, 68, 67, false},
          {Set, 0.5, 68, 67, true},
          {Tick, 0.1, 51, 50, true},
          {Set, 1, 51, 50, true},
          {Tick, 0.1, 59.5, 58.5, true},
          {Tick, 0.1, 68, 67, false}}},
        {"the value already shown cuts a slide short at its target",
         {{SetSize, 68, 0, 0, false},
          {Set, 1, 68, 67, false},
          {Set, 0.5, 68, 67, true},
          {Tick, 0.1, 51, 50, true},
          {Set, 0.5, 34, 33, false},
          {Tick, 0.2, 34, 33, false}}},
        {"a new length stops a slide and shows the value at that length",
         {{SetSize, 68, 0, 0, false},
          {Set, 1, 68, 67, false},
          {Set, 0.5, 68, 67, true},
          {SetSize, 100, 50, 49, false},
          {Tick, 0.2, 50, 49, false}}},
        {"0 leaves the lower line at -1",
         {{SetSize, 68, 0, 0, false},
          {Set, 1, 68, 67, false},
          {Set, 0, 68, 67, true},
          {Tick, 0.2, 0, -1, false}}},
        {"NaN clears both lines at once",
         {{SetSize, 68, 0, 0, false},
          {Set, 1, 68, 67, false},
          {Set, 0.5, 68, 67, true},
          {Set, NaN, 0, 0, false},
          {Set, 0.25, 17, 16, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new meter, whose lines both show their single pixel at scale 1.
        auto meter = make<Meter>(0x996B6B);
        EXPECT_EQ(meter->line1->scaleX(), 1);
        EXPECT_EQ(meter->line2->scaleX(), 1);
        int i = 0;
        for (const Step& s : c.steps) {
            switch (s.op) {
                case SetSize:
                    meter->setSize(s.arg);
                    break;
                case Set:
                    meter->set(s.arg);
                    break;
                case Tick:
                    tick(s.arg);
                    break;
            }
            EXPECT_NEAR(meter->line1->scaleX(), s.line1, 1e-9) << "step " << i;
            EXPECT_NEAR(meter->line2->scaleX(), s.line2, 1e-9) << "step " << i;
            // A tweener exists only while a slide is running: a jump, a new length or NaN leaves
            // it null.
            EXPECT_EQ(meter->tweener != nullptr, s.sliding) << "step " << i;
            ++i;
        }
        // 0.3 s is longer than any 0.2 s slide, so every slide must have ended and removed its
        // listener by now.
        tick(0.3);
        EXPECT_EQ(Updater::get_tick().size(), 0u) << "no slide left running";
    }
}

TEST_F(MeterTest, LinesAreUnsmoothedOnePixelImagesOfTheColour) {
    auto meter = make<Meter>(0xD9D9C3);
    ASSERT_EQ(meter->numChildren(), 2);
    EXPECT_EQ(meter->getChildAt(0), meter->line1);
    EXPECT_EQ(meter->getChildAt(1), meter->line2);
    EXPECT_EQ(meter->line1->y(), 0);
    EXPECT_EQ(meter->line2->y(), 1);
    // Both lines share one opaque 1 × 1 buffer, whose pixel is the colour given with full alpha
    // added.
    EXPECT_EQ(meter->line1->buffer(), meter->line2->buffer());
    const auto& pixel = *meter->line1->buffer();
    EXPECT_EQ(pixel.width(), 1);
    EXPECT_EQ(pixel.height(), 1);
    EXPECT_FALSE(pixel.transparent());
    EXPECT_EQ(pixel.getPixel32(0, 0), 0xFFD9D9C3u);
    EXPECT_FALSE(meter->line1->smoothing());
    EXPECT_FALSE(meter->line2->smoothing());
    EXPECT_TRUE(std::isnan(meter->value));
}

// The meter is dropped with a slide from 1 to 0 still pending; the slide must hold it only weakly
// and then leave the tick.
TEST_F(MeterTest, ASlideEndsWithItsMeter) {
    auto meter = make<Meter>(0);
    meter->setSize(68);
    meter->set(1);
    meter->set(0);
    std::weak_ptr<Meter> weak = meter;
    meter.reset();
    EXPECT_TRUE(weak.expired()) << "the slide does not keep the meter alive";
    tick(0.05);
    EXPECT_EQ(Updater::get_tick().size(), 0u);
}

}  // namespace
