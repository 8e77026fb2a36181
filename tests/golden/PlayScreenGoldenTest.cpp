// The play screen as drawn on the player's 480 x 480 window: the logical 160 x 160 screen scaled
// 3 x, each layer placed as the play screen places it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameobjects/Saga.h"
#include "golden/GoldenFixture.h"
#include "golden/GoldenMaze.h"
#include "platform/Container.h"
#include "platform/Stage.h"
#include "support/ScopedRun.h"
#include "utils/Make.h"
#include "utils/ObservableInt.h"
#include "visuals/Burst.h"
#include "visuals/Fog.h"
#include "visuals/GridLand.h"
#include "visuals/Header.h"
#include "visuals/Terrain.h"

namespace {

using torvane::utils::ObservableInt;
using torvane::vael::gameobjects::Saga;
using torvane::vael::visuals::Burst;
using torvane::vael::visuals::Fog;
using torvane::vael::visuals::Header;
using torvane::vael::visuals::Terrain;

using golden_testing::MAZE;

class PlayScreenGoldenTest : public golden_testing::GoldenFixture {
protected:
    void SetUp() override {
        GoldenFixture::SetUp();
        screen->setScaleX(3);
        screen->setScaleY(3);
    }

    testing_support::ScopedRun run;
    std::shared_ptr<platform::Container> screen = std::make_shared<platform::Container>();
};

TEST_F(PlayScreenGoldenTest, TerrainOfTheFirstLevel) {
    Saga::level = 1;
    auto terrain = torvane::utils::make<Terrain>(std::make_shared<visuals_testing::GridLand>(11, 11, MAZE));
    terrain->update();
    // Centred by its measured size, as the play screen does.
    terrain->setX((160 - terrain->width()) / 2);
    terrain->setY((160 - terrain->height()) / 2);
    ASSERT_EQ(terrain->x(), -8);
    ASSERT_EQ(terrain->y(), -9);
    screen->addChild(terrain);
    canvas.render(*screen);
    expectGolden("terrain_level1");
}

// The layers stacked as the play screen stacks them, part-way through a level: the terrain, the
// fog with its clearing and wind, the header with both bars part-full and three way runes, and a
// burst from a health gain in flight.
TEST_F(PlayScreenGoldenTest, LayersOfALevelInProgress) {
    Saga::level = 1;
    Saga::health = std::make_shared<ObservableInt>(Saga::MAX_HEALTH, 0, Saga::MAX_HEALTH);
    Saga::torch = std::make_shared<ObservableInt>(Saga::MAX_TORCH, 0, Saga::MAX_TORCH);
    Saga::wayRunes = std::make_shared<ObservableInt>(0, 0, Saga::MAX_WAY_RUNES);
    Saga::view = 3;

    auto stage = std::make_shared<platform::Stage>();
    stage->addChild(screen);
    auto terrain = torvane::utils::make<Terrain>(std::make_shared<visuals_testing::GridLand>(11, 11, MAZE));
    terrain->update();
    terrain->setX(-8);
    terrain->setY(-9);
    screen->addChild(terrain);
    auto fog = torvane::utils::make<Fog>(Saga::view);
    screen->addChild(fog);  // on the stage: its wind starts
    fog->setSize(160, 160);
    auto header = torvane::utils::make<Header>();
    header->setX(80);
    header->setY(2);
    screen->addChild(header);

    Saga::health->set_value(9);
    Saga::torch->set_value(31);
    for (int i = 0; i < 3; ++i)
        Saga::wayRunes->set_value(Saga::wayRunes->get_value() + 1);
    for (int i = 0; i < 60; ++i)
        tick(0.05);               // three seconds of wind; the bars have settled
    Saga::health->set_value(12);  // a blood rune: the bar grows with a burst
    tick(0.05);
    tick(0.05);
    ASSERT_GT(fog->wind->numChildren(), 2);

    canvas.render(*stage);
    expectGolden("level_in_progress");
    screen->removeChild(fog.get());  // ends the wind chain
}

}  // namespace
