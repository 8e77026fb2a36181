/*
 * Checks the pooled Swirl effect. Its picture is centred on the swirl's origin. Each run takes
 * four random draws, then tweens scale, alpha and rotation over four seconds, or two when fast. At
 * the end the swirl leaves its parent and returns to the pool. A reused swirl keeps the position
 * its last user set, while the next run resets its scale, rotation and alpha. The draws come from
 * a scripted source, so each expected value follows from the listed numbers.
 */
#include "visuals/Swirl.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Container.h"
#include "platform/Image.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "support/TreeDump.h"

namespace {

using testing_support::ScopedRandom;
using torvane::utils::Updater;
using torvane::vael::visuals::Swirl;

class SwirlTest : public testing_support::TickFixture {
protected:
    void SetUp() override { assets.addImage("swirl", 16, 16); }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
};

TEST_F(SwirlTest, ThePictureIsCentredOnTheSwirlsOrigin) {
    struct Case {
        int w, h;
        const char* picture;
    };
    const Case cases[] = {
        {16, 16, "  Image x=-8 y=-8 sx=1 sy=1 rot=0 alpha=1\n"},
        {11, 6, "  Image x=-5.5 y=-3 sx=1 sy=1 rot=0 alpha=1\n"},
    };
    for (const auto& c : cases) {
        // Adding the image again replaces it. No swirl has been recycled, so each get builds a new
        // swirl on that image. The offset is minus half of each side: 11 x 6 gives -5.5 and -3.
        assets.addImage("swirl", c.w, c.h);
        auto swirl = Swirl::pool.get();
        EXPECT_EQ(testing_support::dumpTree(*swirl),
                  std::string("Swirl x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n") + c.picture);
        auto picture = std::dynamic_pointer_cast<platform::Image>(swirl->getChildAt(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->smoothing());
        EXPECT_EQ(swirl->blendMode(), platform::BlendMode::Normal);
    }
}

// Four draws in order: start angle, turn size, turn sign (a positive turn needs a draw below
// 0.5), growth. The scale grows from 0.5 to s + 0.5, the alpha rises to 1 at mid-life and falls
// back, the rotation turns from a to a + t.
TEST_F(SwirlTest, ALifeOfFourOrTwoSeconds) {
    struct Case {
        std::optional<bool> fast;
        std::vector<double> draws;
        double duration, a, t, s;
    };
    // From these rows, a is the first draw x 360 and the turn size is the second draw x 90. The
    // sign is positive only below 0.5. s is 1 + the growth draw. For example, {0, 0.9, 0.1, 0.75}
    // gives a = 0, t = +81 (0.1 is below 0.5) and s = 1.75.
    const Case cases[] = {
        {std::nullopt, {0.25, 0.5, 0.5, 0.5}, 4, 90, -45, 1.5},
        {false, {0.5, 0.2, 0.49, 0}, 4, 180, 18, 1},
        {true, {0, 0.9, 0.1, 0.75}, 2, 0, 81, 1.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        ScopedRandom random(c.draws);
        auto layer = std::make_shared<platform::Container>();
        auto swirl = Swirl::pool.get();
        // With no argument, run takes the same four seconds as run(false).
        if (c.fast)
            swirl->run(*c.fast);
        else
            swirl->run();
        layer->addChild(swirl);
        EXPECT_EQ(random->left(), 0u);
        EXPECT_DOUBLE_EQ(swirl->a, c.a);
        EXPECT_NEAR(swirl->t, c.t, 1e-9);
        EXPECT_DOUBLE_EQ(swirl->s, c.s);

        EXPECT_EQ(swirl->alpha(), 0) << "the start is shown at once";
        EXPECT_EQ(swirl->scaleX(), 0.5);
        EXPECT_EQ(swirl->scaleY(), 0.5);
        EXPECT_DOUBLE_EQ(swirl->rotation(), c.a);

        // Alpha rises in a straight line: 0.5 at a quarter of the life, 1 at half.
        tick(c.duration / 4);
        EXPECT_DOUBLE_EQ(swirl->alpha(), 0.5);
        tick(c.duration / 4);
        EXPECT_DOUBLE_EQ(swirl->alpha(), 1);
        EXPECT_DOUBLE_EQ(swirl->scaleX(), c.s * 0.5 + 0.5);
        EXPECT_NEAR(swirl->rotation(), c.a + c.t * 0.5, 1e-9);
        // This stops 0.01 short of the end, so the swirl is still attached; the 0.02 that follows
        // passes the end.
        tick(c.duration / 2 - 0.01);
        EXPECT_EQ(swirl->parent(), layer.get()) << "still playing";
        EXPECT_TRUE(Swirl::pool.recycled.empty());

        tick(0.02);
        EXPECT_EQ(swirl->alpha(), 0);
        EXPECT_DOUBLE_EQ(swirl->scaleX(), c.s + 0.5);
        EXPECT_DOUBLE_EQ(swirl->scaleY(), c.s + 0.5);
        EXPECT_NEAR(swirl->rotation(), c.a + c.t, 1e-9);
        EXPECT_EQ(swirl->parent(), nullptr);
        EXPECT_EQ(layer->numChildren(), 0);
        ASSERT_EQ(Swirl::pool.recycled.size(), 1u);
        EXPECT_EQ(Swirl::pool.recycled[0], swirl);
        EXPECT_EQ(Updater::get_tick().size(), 0u);
        caches.clear();
    }
}

TEST_F(SwirlTest, AReusedSwirlKeepsItsPlaceUntilItsNextUserPlacesIt) {
    // The first run draws 0.25, 0.5, 0.5, 0.5: a = 90, t = -45, s = 1.5. It ends at rot 45 and
    // scale 2. The second run draws 0.5, 0.5, 0.1, 0: a = 180, t = +45, s = 1. It ends at rot 225
    // and scale 1.5.
    ScopedRandom random({0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.1, 0});
    auto first = Swirl::pool.get();
    first->run(true);
    first->setX(30);
    first->setY(-12);
    tick(2);

    auto again = Swirl::pool.get();
    ASSERT_EQ(again, first);
    EXPECT_EQ(testing_support::describeNode(*again), "Swirl x=30 y=-12 sx=2 sy=2 rot=45 alpha=0");
    again->run();
    EXPECT_EQ(testing_support::describeNode(*again), "Swirl x=30 y=-12 sx=0.5 sy=0.5 rot=180 alpha=0");
    // Four seconds is a full normal-speed run, after which the same object is back in the pool.
    tick(4);
    EXPECT_EQ(testing_support::describeNode(*again), "Swirl x=30 y=-12 sx=1.5 sy=1.5 rot=225 alpha=0");
    EXPECT_EQ(Swirl::pool.get(), first);
}

}  // namespace
