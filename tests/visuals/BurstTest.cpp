/*
 * Checks Burst, a display container that fills itself with ColorParticles flying out from its
 * origin: the two draws per particle, how a direction narrows their angles, the one-second flight
 * in which each fades and shrinks, and its end. Particles advance on the Updater tick driven by
 * TickFixture; each ends by leaving the burst and going back to ColorParticle::pool, and a burst
 * whose last particle has ended leaves its parent.
 */
#include "visuals/Burst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Container.h"
#include "support/ScopedCaches.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "utils/BitmapUtils.h"
#include "utils/Make.h"
#include "utils/Updater.h"
#include "visuals/detail/ColorParticle.h"

namespace {

using testing_support::ScopedRandom;
using torvane::utils::make;
using torvane::utils::Updater;
using torvane::vael::visuals::Burst;
using torvane::vael::visuals::detail::ColorParticle;

constexpr double PI = std::numbers::pi;

class BurstTest : public testing_support::TickFixture {
protected:
    // Null when child i is not a ColorParticle, so callers assert on it.
    static std::shared_ptr<ColorParticle> particle(const Burst& burst, int i) {
        return std::dynamic_pointer_cast<ColorParticle>(burst.getChildAt(i));
    }

    testing_support::ScopedCaches caches;
};

// Each particle draws its angle, then its speed; the direction decides how the angle is read.
TEST_F(BurstTest, ParticlesDrawAngleThenSpeedAndFlyTheirWay) {
    struct Case {
        std::string name;
        bool withDir;
        double dir;
        std::vector<double> draws;
        // Per particle: the end offset.
        std::vector<std::pair<double, double>> ends;
    };
    const double spread = PI / 8;  // the most a directed particle strays, either way
    // Expected ends follow from: undirected angle = draw x 2 PI, directed angle = dir + (draw -
    // 0.5) x 2 x spread, speed = 8 + draw x 24, and vx, vy = speed x cos, sin. For example 0.25
    // then 0 gives angle PI/2 at speed 8, so (0, 8); with dir 0, the draws 0.25 and 1 - 1e-9 give
    // -PI/16 at nearly 32.
    const std::vector<Case> cases = {
        {"any direction", false, 0, {0, 0.5, 0.25, 0}, {{20, 0}, {0, 8}}},
        {"1000 is no direction", true, 1000, {0.5, 0.5, 0.75, 0.5}, {{-20, 0}, {0, -20}}},
        {"999.9 is a direction", true, 999.9, {0.5, 0.5}, {{20 * std::cos(999.9), 20 * std::sin(999.9)}}},
        {"left, centre and edges of the spread",
         true,
         PI,
         {0.5, 0, 0, 0.5, 0.999999, 0.5},
         {{-8, 0},
          {20 * std::cos(PI - spread), 20 * std::sin(PI - spread)},
          {20 * std::cos(PI + spread), 20 * std::sin(PI + spread)}}},
        {"right", true, 0, {0.25, 1 - 1e-9}, {{32 * std::cos(-PI / 16), 32 * std::sin(-PI / 16)}}},
        {"down", true, PI / 2, {0.5, 0.5}, {{0, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRandom random(c.draws);
        auto count = static_cast<std::int32_t>(c.ends.size());
        auto burst = c.withDir ? make<Burst>(0x123456, count, c.dir) : make<Burst>(0x123456, count);
        EXPECT_EQ(random->left(), 0u) << "two draws per particle, nothing else";
        ASSERT_EQ(burst->numChildren(), count);
        for (int i = 0; i < count; ++i) {
            auto p = particle(*burst, i);
            ASSERT_TRUE(p);
            EXPECT_NEAR(p->vx, c.ends[i].first, 1e-4) << "particle " << i;
            EXPECT_NEAR(p->vy, c.ends[i].second, 1e-4) << "particle " << i;
            // Every particle shares the cached one-colour bitmap for the burst's colour.
            EXPECT_EQ(p->bmp->buffer(), torvane::utils::BitmapUtils::getColor(0x123456));
        }
        tick(1);
        EXPECT_EQ(burst->numChildren(), 0);
    }
}

TEST_F(BurstTest, AParticleFliesOutFadingAndShrinkingForOneSecond) {
    ScopedRandom random({0.5, 0.5});  // angle 0, speed 20
    auto layer = std::make_shared<platform::Container>();
    auto burst = layer->addChild(make<Burst>(0xB32424, 1, 0.0));
    auto p = particle(*burst, 0);
    ASSERT_TRUE(p);
    // Each frame adds dt first: after 0.25 s x is 20 x sqrt(0.25) = 10, alpha 1 - 0.25 and scale 2
    // x 0.75; after 0.64 s x is 20 x 0.8 = 16, alpha 0.36 and scale 0.72.
    struct Frame {
        double dt, x, alpha, scale;
    };
    // The distance grows with the square root of the ratio.
    for (const Frame& f : {Frame{0, 0, 1, 2}, Frame{0.25, 10, 0.75, 1.5}, Frame{0.39, 16, 0.36, 0.72}}) {
        if (f.dt > 0) tick(f.dt);
        EXPECT_NEAR(p->x(), f.x, 1e-9);
        EXPECT_NEAR(p->y(), 0, 1e-9);
        EXPECT_NEAR(p->alpha(), f.alpha, 1e-9);
        EXPECT_NEAR(p->scaleX(), f.scale, 1e-9);
        EXPECT_NEAR(p->scaleY(), f.scale, 1e-9);
        EXPECT_EQ(p->rotation(), 0);
    }
    // The one-pixel image sits at -0.5, -0.5 so it is centred on the particle's position.
    EXPECT_EQ(p->bmp->x(), -0.5);
    EXPECT_EQ(p->bmp->y(), -0.5);
    EXPECT_FALSE(p->bmp->smoothing());
    // 0.64 + 0.36 makes one second: the particle lands at 20 with alpha and scale 0, is pooled,
    // and its emptied burst is removed, leaving nothing on the tick.
    tick(0.36);
    EXPECT_EQ(p->parent(), nullptr) << "it left the burst at the end of its second";
    EXPECT_NEAR(p->x(), 20, 1e-9);
    EXPECT_EQ(p->alpha(), 0);
    EXPECT_EQ(p->scaleX(), 0);
    ASSERT_EQ(ColorParticle::pool.recycled.size(), 1u);
    EXPECT_EQ(ColorParticle::pool.recycled[0], p);
    EXPECT_EQ(burst->parent(), nullptr) << "the empty burst left its parent";
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(Updater::get_tick().size(), 0u);
}

TEST_F(BurstTest, ParticlesComeBackLastInFirstOutAndStartAfresh) {
    auto layer = std::make_shared<platform::Container>();
    auto first = layer->addChild(make<Burst>(0xC3FFFF, 3));
    first->update();
    EXPECT_EQ(first->parent(), layer.get()) << "a burst with particles left stays";
    tick(1);
    EXPECT_EQ(layer->numChildren(), 0);
    ASSERT_EQ(ColorParticle::pool.recycled.size(), 3u);
    // The pool hands back from its end, so the particle returned last is the first reused.
    auto givenBackLast = ColorParticle::pool.recycled.back();

    ScopedRandom random({0.5, 0, 0.5, 0});
    auto second = layer->addChild(make<Burst>(0xC3FFFF, 2, PI));
    ASSERT_EQ(second->numChildren(), 2);
    EXPECT_EQ(second->getChildAt(0), givenBackLast);
    EXPECT_EQ(ColorParticle::pool.recycled.size(), 1u);
    auto reused = particle(*second, 0);
    // A reused particle starts afresh at the origin, opaque, at scale 2 and linked to its new
    // burst.
    EXPECT_EQ(reused->x(), 0);
    EXPECT_EQ(reused->alpha(), 1);
    EXPECT_EQ(reused->scaleX(), 2);
    EXPECT_EQ(reused->burst.lock(), second);
    EXPECT_EQ(layer->numChildren(), 1) << "the first burst stays gone";
}

TEST_F(BurstTest, ABurstOfNoParticlesDrawsNothingAndStays) {
    // Counts of 0 and -1 make no particles and use no draws; with no particle to end, the burst
    // stays in its layer through 2 s of ticks.
    for (std::int32_t count : {0, -1}) {
        ScopedRandom random({});
        auto layer = std::make_shared<platform::Container>();
        auto burst = layer->addChild(make<Burst>(0xD9D9C3, count, 0.0));
        EXPECT_EQ(burst->numChildren(), 0);
        tick(2);
        EXPECT_EQ(burst->parent(), layer.get()) << "count " << count;
    }
}

TEST_F(BurstTest, ParticlesPlayToTheEndWhenTheBurstIsNotShown) {
    std::weak_ptr<Burst> weakKept;
    // kept is never shown and dropped is taken off and released, yet all five particles run their
    // full second and go back to the pool.
    auto kept = make<Burst>(0, 2);  // never added
    weakKept = kept;
    std::weak_ptr<Burst> weakDropped;
    {
        auto layer = std::make_shared<platform::Container>();
        auto dropped = layer->addChild(make<Burst>(0, 3));
        weakDropped = dropped;
        layer->removeChild(dropped);  // taken off early, then let go
    }
    EXPECT_TRUE(weakDropped.expired()) << "particles do not keep their burst alive";
    tick(1);
    EXPECT_EQ(kept->numChildren(), 0);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(ColorParticle::pool.recycled.size(), 5u);
    EXPECT_EQ(Updater::get_tick().size(), 0u);
}

TEST_F(BurstTest, IntoPlacesItOnTopOfItsParentOrSkipsItWithoutOne) {
    auto layer = std::make_shared<platform::Container>();
    layer->addChild(std::make_shared<platform::Container>());
    {
        ScopedRandom random({0.1, 0.2});
        // The burst goes above the layer's existing child, at index 1, placed at (3, -4), with one
        // particle from the draws 0.1 and 0.2; with a null parent, into returns null before
        // drawing anything.
        auto burst = Burst::into(layer.get(), 3, -4, 0, 1, PI);
        ASSERT_TRUE(burst);
        EXPECT_EQ(layer->getChildIndex(burst.get()), 1);
        EXPECT_EQ(burst->x(), 3);
        EXPECT_EQ(burst->y(), -4);
        EXPECT_EQ(burst->numChildren(), 1);
    }
    ScopedRandom random({});
    EXPECT_EQ(Burst::into(nullptr, 0, 0, 0, 4, PI), nullptr);
    EXPECT_EQ(random->drawn(), 0u);
}

}  // namespace
