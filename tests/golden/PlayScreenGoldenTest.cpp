// The play screen as drawn on the player's 480 x 480 window: the logical 160 x 160 screen scaled
// 3 x, each layer placed as the play screen places it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameobjects/Saga.h"
#include "golden/GoldenFixture.h"
#include "platform/Container.h"
#include "utils/Make.h"
#include "visuals/GridLand.h"
#include "visuals/Terrain.h"

namespace {

using torvane::vael::gameobjects::Saga;
using torvane::vael::visuals::Terrain;

// Corridors and rooms with walls alone, in rows and in blocks, on every edge of the grid.
const std::vector<std::string> MAZE = {
    "###########",  //
    "#...#.....#",  //
    "#.#.#.###.#",  //
    "#.#...#...#",  //
    "#.#####.#.#",  //
    "#.....#.#..",  //
    "###.#.#.###",  //
    "#...#.....#",  //
    "#.###.#.#.#",  //
    "#.....#...#",  //
    "#####.#####",  //
};

class PlayScreenGoldenTest : public golden_testing::GoldenFixture {
protected:
    void SetUp() override {
        GoldenFixture::SetUp();
        Saga::resetForTests();
        screen->setScaleX(3);
        screen->setScaleY(3);
    }
    void TearDown() override {
        Saga::resetForTests();
        GoldenFixture::TearDown();
    }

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

}  // namespace
