/*
 * Runs one set of typed tests against the two FlameParticle classes, each with its own static
 * pool: the look of a pooled particle, the three draws emit uses, its one-second rise, spin, flare
 * and fade, and how a particle taken back from the pool looks before and after it is emitted
 * again.
 */
#include "visuals/FlameParticle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Container.h"
#include "platform/Image.h"
#include "scenes/FlameParticle.h"
#include "support/ScopedCaches.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "support/TreeDump.h"
#include "utils/BitmapUtils.h"

namespace {

using testing_support::ScopedRandom;
using torvane::utils::Updater;

// The torch's flames and the title screen's behave the same; each is checked here.
template <class Flame>
class FlameParticleTest : public testing_support::TickFixture {
protected:
    testing_support::ScopedCaches caches;
};

using FlameKinds =
    ::testing::Types<torvane::vael::visuals::FlameParticle, torvane::vael::scenes::FlameParticle>;
TYPED_TEST_SUITE(FlameParticleTest, FlameKinds);

TYPED_TEST(FlameParticleTest, AnAdditivePixelCentredOnItsOrigin) {
    auto flame = TypeParam::pool.get();
    EXPECT_EQ(testing_support::dumpTree(*flame),
              "FlameParticle x=0 y=0 sx=1 sy=1 rot=0 alpha=1 add\n"
              "  Image x=-0.5 y=-0.5 sx=1 sy=1 rot=0 alpha=1\n");
    EXPECT_EQ(flame->bmp->buffer(), torvane::utils::BitmapUtils::getColor(0x442211)) << "the cached one";
    EXPECT_FALSE(flame->bmp->smoothing());
    EXPECT_EQ(flame->bmp->pixelSnapping(), platform::PixelSnapping::Auto);
}

// Three draws in order: x jitter, y jitter, spin. It rises 12 px with constant acceleration,
// turns to rs, flares up over the first fifth of its second and fades out, shrinking from 2 to 0.
TYPED_TEST(FlameParticleTest, ASecondOfRisingSpinningAndFading) {
    struct Case {
        double x, y;
        std::vector<double> draws;
        double sx, sy, rs;
    };
    // The draws map as sx = x + first draw, sy = y + second draw and rs = (third draw - 0.5) x
    // 720, so 0.25, 0.75, 0 from (2, 0) give 2.25, 0.75 and -360.
    const Case cases[] = {
        {5, -13, {0, 0, 0.5}, 5, -13, 0},
        {2, 0, {0.25, 0.75, 0}, 2.25, 0.75, -360},
        {-7.5, 3, {0.999, 0.5, 0.75}, -6.501, 3.5, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sx);
        ScopedRandom random(c.draws);
        auto layer = std::make_shared<platform::Container>();
        auto flame = TypeParam::pool.get();
        auto emitted = flame->emit(c.x, c.y);
        EXPECT_EQ(emitted, flame) << "emit gives back the particle itself";
        EXPECT_EQ(flame->parent(), nullptr) << "the caller adds it";
        layer->addChild(emitted);
        EXPECT_EQ(random->left(), 0u);
        EXPECT_DOUBLE_EQ(flame->sx, c.sx);
        EXPECT_DOUBLE_EQ(flame->sy, c.sy);
        EXPECT_DOUBLE_EQ(flame->rs, c.rs);

        // Invisible on its first frame.
        EXPECT_DOUBLE_EQ(flame->x(), c.sx);
        EXPECT_DOUBLE_EQ(flame->y(), c.sy);
        EXPECT_EQ(flame->rotation(), 0);
        EXPECT_EQ(flame->alpha(), 0);
        EXPECT_EQ(flame->scaleX(), 2);
        EXPECT_EQ(flame->scaleY(), 2);

        // Alpha climbs to 1 over the first 0.2 s and falls over the remaining 0.8 s, so 0.6 s
        // gives 1 - 0.4 / 0.8 = 0.5; y is sy - 12t squared, rotation rs x t and scale 2(1 - t), so
        // at 0.2 s it is 0.48 px up, turned 0.2 x rs and at 1.6.
        this->tick(0.1);
        EXPECT_NEAR(flame->alpha(), 0.5, 1e-12);
        this->tick(0.1);
        EXPECT_NEAR(flame->alpha(), 1, 1e-12) << "the two pieces meet at the top";
        EXPECT_DOUBLE_EQ(flame->x(), c.sx) << "no sideways drift";
        EXPECT_NEAR(flame->y(), c.sy - 12 * 0.04, 1e-12);
        EXPECT_NEAR(flame->rotation(), c.rs * 0.2, 1e-9);
        EXPECT_NEAR(flame->scaleX(), 1.6, 1e-12);
        this->tick(0.4);
        EXPECT_NEAR(flame->alpha(), 0.5, 1e-12);
        this->tick(0.39);
        EXPECT_EQ(flame->parent(), layer.get()) << "still burning";
        EXPECT_TRUE(TypeParam::pool.recycled.empty());

        // 0.99 + 0.02 passes one second: the particle stops at its final values, leaves the layer
        // and goes back to the pool.
        this->tick(0.02);
        EXPECT_DOUBLE_EQ(flame->x(), c.sx);
        EXPECT_DOUBLE_EQ(flame->y(), c.sy - 12);
        EXPECT_NEAR(flame->rotation(), c.rs, 1e-9);
        EXPECT_EQ(flame->alpha(), 0);
        EXPECT_EQ(flame->scaleX(), 0);
        EXPECT_EQ(flame->scaleY(), 0);
        EXPECT_EQ(layer->numChildren(), 0);
        ASSERT_EQ(TypeParam::pool.recycled.size(), 1u);
        EXPECT_EQ(TypeParam::pool.recycled[0], flame);
        EXPECT_EQ(Updater::get_tick().size(), 0u);
        this->caches.clear();
    }
}

TYPED_TEST(FlameParticleTest, AReusedParticleStaysSpentUntilItIsEmittedAgain) {
    // The first emit uses 0.5, 0.5, 0.75 and ends at 10.5, 10.5 - 12 = -1.5, turned 180. Reused,
    // it keeps those values until emit(-3, 4) with 0, 0, 0.25 resets it; half a second later y is
    // 4 - 12 x 0.25 = 1, rotation -180 x 0.5, scale 1 and alpha 1 - 0.3 / 0.8 = 0.625.
    ScopedRandom random({0.5, 0.5, 0.75, 0, 0, 0.25});
    auto layer = std::make_shared<platform::Container>();
    auto first = TypeParam::pool.get();
    layer->addChild(first->emit(10, 10));
    this->tick(1);

    auto again = TypeParam::pool.get();
    ASSERT_EQ(again, first);
    EXPECT_EQ(testing_support::describeNode(*again),
              "FlameParticle x=10.5 y=-1.5 sx=0 sy=0 rot=180 alpha=0 add");
    again->emit(-3, 4);
    EXPECT_EQ(testing_support::describeNode(*again), "FlameParticle x=-3 y=4 sx=2 sy=2 rot=0 alpha=0 add");
    this->tick(0.5);
    EXPECT_EQ(testing_support::describeNode(*again),
              "FlameParticle x=-3 y=1 sx=1 sy=1 rot=-90 alpha=0.625 add");
}

}  // namespace
