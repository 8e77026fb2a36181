/*
 * Checks Fog, a layer that fills everything outside a square clearing, shows a clearance image in
 * that clearing and adds Swirls to its wind container. Joining the stage starts a chain in which
 * adding a swirl arms a delayed call for the next, and the chain ends at the first call that finds
 * the fog off the stage. Whether the hero is alive, set through Saga's torch and health, decides
 * where swirls go, and scroll drifts and fades the current wind layer away, putting an empty one
 * on top.
 */
#include "visuals/Fog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameobjects/Saga.h"
#include "platform/AssetLibrary.h"
#include "platform/Stage.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "support/TreeDump.h"
#include "utils/Make.h"
#include "utils/ObservableInt.h"
#include "visuals/Swirl.h"

namespace {

using testing_support::ScopedRandom;
using torvane::utils::ObservableInt;
using torvane::utils::Updater;
using torvane::vael::gameobjects::Saga;
using torvane::vael::visuals::Fog;
using torvane::vael::visuals::Swirl;

// A swirl's own four draws: start angle, turn size, turn sign, growth.
const std::vector<double> SWIRL_DRAWS = {0.1, 0.2, 0.3, 0.4};

// Joins the scripted draws of several calls in the order the calls are made.
std::vector<double> draws(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class FogTest : public testing_support::TickFixture {
protected:
    void SetUp() override {
        assets.addImage("fog3", 128, 128);
        assets.addImage("swirl", 16, 16);
        setAlive(true);
        stage = std::make_shared<platform::Stage>();
    }

    // Alive means a torch of 10 rather than 0; health is full in both.
    static void setAlive(bool alive) {
        Saga::torch = std::make_shared<ObservableInt>(alive ? 10 : 0, 0, Saga::MAX_TORCH);
        Saga::health = std::make_shared<ObservableInt>(Saga::MAX_HEALTH, 0, Saga::MAX_HEALTH);
    }
    static std::shared_ptr<Fog> makeFog() { return torvane::utils::make<Fog>(3); }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedRun run;
    std::shared_ptr<platform::AssetLibrary> library = assets.library();
    std::shared_ptr<platform::Stage> stage;
};

TEST_F(FogTest, TheFillLeavesAHoleOnePixelInsideTheClearing) {
    struct Case {
        double w, h;
        const char* clearance;
        platform::Rect outer, hole;
    };
    // The clearance is centred without rounding at ((w - 128) / 2, (h - 128) / 2); the fill's
    // outer rectangle reaches 4 px past every side, w + 8 by h + 8, and the hole starts 1 px
    // inside the clearance, 126 px square, so for 161 by 150 the offsets 16.5 and 11 give a hole
    // at 17.5, 12.
    const Case cases[] = {
        {160, 160, "  Image x=16 y=16 sx=1 sy=1 rot=0 alpha=1\n", {-4, -4, 168, 168}, {17, 17, 126, 126}},
        // Not rounded.
        {161, 150, "  Image x=16.5 y=11 sx=1 sy=1 rot=0 alpha=1\n", {-4, -4, 169, 158}, {17.5, 12, 126, 126}},
    };
    auto fog = makeFog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        fog->setSize(c.w, c.h);
        EXPECT_EQ(testing_support::dumpTree(*fog), std::string("Fog x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n") +
                                                       c.clearance +
                                                       "  Container x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n");
        EXPECT_TRUE(fog->clearance->smoothing());
        ASSERT_EQ(fog->graphics().fills().size(), 1u) << "a new size replaces the drawing";
        const auto& fill = fog->graphics().fills()[0];
        EXPECT_EQ(fill.color, Fog::COLOR);
        EXPECT_EQ(fill.alpha, 1);
        EXPECT_EQ(fill.rects, (std::vector<platform::Rect>{c.outer, c.hole}));

        // Even-odd: the inner rectangle is empty.
        const auto& g = fog->graphics();
        // The hole's centre is 63 px in; the other points sit half a pixel either side of its
        // edges and of the outer edges.
        const double cx = c.hole.x + 63;
        const double cy = c.hole.y + 63;
        EXPECT_FALSE(g.contains({cx, cy}));
        EXPECT_FALSE(g.contains({c.hole.x + 0.5, cy}));
        EXPECT_TRUE(g.contains({c.hole.x - 0.5, cy}));
        EXPECT_FALSE(g.contains({c.hole.right() - 0.5, cy}));
        EXPECT_TRUE(g.contains({c.hole.right() + 0.5, cy}));
        EXPECT_TRUE(g.contains({-3.5, -3.5}));
        EXPECT_FALSE(g.contains({-4.5, cy}));
        EXPECT_TRUE(g.contains({c.w + 3.5, c.h + 3.5}));
    }
}

// Joining the stage adds the first swirl. Draws per swirl: the swirl's own four, then r1 and the
// side (or x and y once the hero is dead), then the delay's.
TEST_F(FogTest, SwirlsComeOnTheEdgesOfTheVisibleSquareOrInsideItAfterDeath) {
    struct Case {
        const char* name;
        bool alive;
        bool laidOut;
        std::vector<double> place;
        double x, y;
    };
    // With a 160 px fog, swirls land on a square from 24 to 136, 112 px wide. The first place draw
    // sets the spot along the edge, 24 + 0.25 x 112 = 52; the second picks the side by quarter,
    // top, bottom, left, right, with the bottom 4 px and left and right 2 px inside. Unsized, the
    // square is centred on 0 and starts at -56. Dead, both draws spread over the square: 24 +
    // 0.999 x 112 = 135.888.
    const Case cases[] = {
        {"top", true, true, {0.25, 0}, 52, 24},
        {"bottom, 4 px inside", true, true, {0.5, 0.25}, 80, 132},
        {"left, 2 px inside", true, true, {0.75, 0.5}, 26, 108},
        {"right, 2 px inside", true, true, {0, 0.99}, 134, 24},
        {"top, before the first layout", true, false, {0.5, 0}, 0, -56},
        {"dead: inside the square", false, true, {0, 0.999}, 24, 135.888},
        {"dead: at the centre", false, true, {0.5, 0.5}, 80, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAlive(c.alive);
        auto fog = makeFog();
        if (c.laidOut) fog->setSize(160, 160);
        ScopedRandom random(draws({SWIRL_DRAWS, c.place, {0.5}}));
        stage->addChild(fog);
        EXPECT_EQ(random->left(), 0u);

        ASSERT_EQ(fog->wind->numChildren(), 1);
        auto swirl = std::dynamic_pointer_cast<Swirl>(fog->wind->getChildAt(0));
        ASSERT_NE(swirl, nullptr);
        // 0.1 x 360 = 36 shows the first draw went to the swirl.
        EXPECT_DOUBLE_EQ(swirl->a, 36) << "the swirl draws first";
        EXPECT_NEAR(swirl->x(), c.x, 1e-9);
        EXPECT_NEAR(swirl->y(), c.y, 1e-9);
        EXPECT_EQ(swirl->alpha(), 0) << "already started";

        // Off the stage, the armed call comes once more and draws nothing.
        stage->removeChild(fog);
        tick(0.05);
        EXPECT_EQ(fog->wind->numChildren(), 1);
    }
}

TEST_F(FogTest, TheFullerTheLayerTheLongerTheWaitAndLeavingTheStageEndsTheChain) {
    auto fog = makeFog();
    fog->setSize(160, 160);
    // Each delay is its draw x swirls now in wind x 0.05 s, so the second swirl comes at 0.025 s
    // and the third 0.05 s after that.
    ScopedRandom random(draws({SWIRL_DRAWS,
                               {0.5, 0},
                               {0.5},  // 0.5 * 1 * 0.05 = 0.025 s
                               SWIRL_DRAWS,
                               {0.5, 0.3},
                               {0.5},  // 0.5 * 2 * 0.05 = 0.05 s
                               SWIRL_DRAWS,
                               {0.5, 0.6},
                               {0.1}}));  // 0.1 * 3 * 0.05 = 0.015 s
    stage->addChild(fog);
    // Ticks bracket each firing: 0.024 falls short of 0.025 and 0.026 passes it, then 0.048 falls
    // short of 0.05 and 0.052 passes it.
    tick(0.024);
    EXPECT_EQ(fog->wind->numChildren(), 1);
    tick(0.002);
    EXPECT_EQ(fog->wind->numChildren(), 2);
    tick(0.048);
    EXPECT_EQ(fog->wind->numChildren(), 2);
    tick(0.004);
    EXPECT_EQ(fog->wind->numChildren(), 3);
    EXPECT_EQ(fog->wind->getChildAt(2)->x(), 26) << "the newest swirl (left edge) is on top";
    EXPECT_EQ(random->left(), 0u);

    // The third call, 0.015 s later, finds the fog off the stage, adds nothing and arms no more;
    // what stays on the tick are the three swirls' own lives, which end within the next 4 s.
    stage->removeChild(fog);
    tick(0.02);
    EXPECT_EQ(fog->wind->numChildren(), 3) << "the last armed call found the fog off the stage";
    EXPECT_EQ(Updater::get_tick().size(), 3u) << "only the swirls' own lives are left";
    tick(4);
    EXPECT_EQ(fog->wind->numChildren(), 0);
    EXPECT_EQ(Swirl::pool.recycled.size(), 3u);
    EXPECT_EQ(Updater::get_tick().size(), 0u);
}

TEST_F(FogTest, AFogThatLeavesTheStageAndIsDroppedIsFreed) {
    std::weak_ptr<Fog> weakFog;
    std::weak_ptr<platform::Container> weakWind;
    {
        // Mid-scroll and with a call armed, the fog is taken off and released; the wind layer
        // under scroll goes with it, while its swirl plays out to the pool.
        auto fog = makeFog();
        weakFog = fog;
        weakWind = fog->wind;
        fog->setSize(160, 160);
        ScopedRandom random(draws({SWIRL_DRAWS, {0.5, 0}, {0.9}}));
        stage->addChild(fog);
        fog->scroll(-16, 0);
        stage->removeChild(fog);
    }
    EXPECT_TRUE(weakFog.expired()) << "neither its armed call nor its scroll holds it";
    EXPECT_TRUE(weakWind.expired());
    tick(0.5);
    EXPECT_EQ(Updater::get_tick().size(), 1u) << "the swirl plays on";
    tick(4);
    EXPECT_EQ(Updater::get_tick().size(), 0u);
    ASSERT_EQ(Swirl::pool.recycled.size(), 1u);
    EXPECT_EQ(Swirl::pool.recycled[0]->parent(), nullptr);
}

TEST_F(FogTest, AScrollDriftsAndFadesTheLayerThenPutsAnEmptyOneOnTop) {
    auto fog = makeFog();
    fog->setSize(160, 160);
    ScopedRandom random(draws({SWIRL_DRAWS,
                               {0.5, 0},
                               {0.5},  // the next one after 0.025 s
                               SWIRL_DRAWS,
                               {0.5, 0.3},
                               {0.9}}));  // then after 0.09 s
    stage->addChild(fog);
    auto old = fog->wind;
    // Right after the call the old layer has not moved yet.
    fog->scroll(-16, 0);
    EXPECT_EQ(testing_support::describeNode(*old), "Container x=0 y=0 sx=1 sy=1 rot=0 alpha=1");

    tick(0.03);
    EXPECT_EQ(old->numChildren(), 2) << "a swirl added during the scroll goes with the old layer";
    stage->removeChild(fog);  // ends the chain
    // The drift is linear over 0.3 s: at 0.15 s the layer is half-way, x -8 and alpha 0.5, and at
    // 0.3 s it is at -16, transparent and removed, while a fresh empty wind sits on top and the
    // fill is unchanged.
    tick(0.12);
    EXPECT_EQ(testing_support::describeNode(*old), "Container x=-8 y=0 sx=1 sy=1 rot=0 alpha=0.5");
    tick(0.15);
    EXPECT_EQ(testing_support::describeNode(*old), "Container x=-16 y=0 sx=1 sy=1 rot=0 alpha=0");
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(old->numChildren(), 2) << "its swirls play on off the display";
    ASSERT_NE(fog->wind, old);
    EXPECT_EQ(fog->getChildIndex(fog->wind.get()), fog->numChildren() - 1);
    EXPECT_EQ(testing_support::dumpTree(*fog->wind), "Container x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n");
    EXPECT_EQ(fog->graphics().fills()[0].rects[1], (platform::Rect{17, 17, 126, 126})) << "the fill stays";

    tick(4);
    EXPECT_EQ(old->numChildren(), 0);
    EXPECT_EQ(Swirl::pool.recycled.size(), 2u);
}

}  // namespace
