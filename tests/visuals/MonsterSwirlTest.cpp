#include "visuals/MonsterSwirl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Container.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"

namespace {

using testing_support::ScopedRandom;
using torvane::utils::Updater;
using torvane::vael::visuals::MonsterSwirl;

class MonsterSwirlTest : public testing_support::TickFixture {
protected:
    void SetUp() override { assets.addImage("monster_swirl", 12, 10); }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
};

// Draws: start angle, turn size, turn sign (positive below 0.5), growth. Over two seconds the
// scale goes from 0.5 to s + 0.5, the alpha up to 1 at mid-life and down again, the rotation
// from a to a + t; then the swirl leaves its parent for the pool.
TEST_F(MonsterSwirlTest, TwoSecondsOfGrowingTurningAndFading) {
    struct Case {
        std::vector<double> draws;
        double a, t, s;
    };
    const Case cases[] = {
        {{0.25, 0.5, 0.5, 0.5}, 90, -45, 1.5},
        {{0.5, 0.2, 0.49, 0}, 180, 18, 1},
    };
    for (const auto& c : cases) {
        ScopedRandom random(c.draws);
        auto layer = std::make_shared<platform::Container>();
        auto swirl = MonsterSwirl::pool.get();
        EXPECT_EQ(swirl->bmp->x(), -6);
        EXPECT_EQ(swirl->bmp->y(), -5);
        EXPECT_TRUE(swirl->bmp->smoothing());
        layer->addChild(swirl);
        swirl->run();
        EXPECT_EQ(random->left(), 0u);
        EXPECT_DOUBLE_EQ(swirl->a, c.a);
        EXPECT_NEAR(swirl->t, c.t, 1e-9);
        EXPECT_DOUBLE_EQ(swirl->s, c.s);
        EXPECT_EQ(swirl->alpha(), 0);
        EXPECT_EQ(swirl->scaleX(), 0.5);
        EXPECT_DOUBLE_EQ(swirl->rotation(), c.a);

        tick(1);
        EXPECT_DOUBLE_EQ(swirl->alpha(), 1);
        EXPECT_DOUBLE_EQ(swirl->scaleY(), c.s * 0.5 + 0.5);
        EXPECT_NEAR(swirl->rotation(), c.a + c.t * 0.5, 1e-9);
        tick(1);
        EXPECT_EQ(swirl->alpha(), 0);
        EXPECT_DOUBLE_EQ(swirl->scaleX(), c.s + 0.5);
        EXPECT_EQ(swirl->parent(), nullptr);
        ASSERT_EQ(MonsterSwirl::pool.recycled.size(), 1u);
        EXPECT_EQ(MonsterSwirl::pool.recycled[0], swirl);
        EXPECT_EQ(Updater::get_tick().size(), 0u);
    }
}

}  // namespace
