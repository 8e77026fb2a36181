// The play screen itself on the player's 480 x 480 window, with a fixed seed and maze: once the
// level has faded in, part-way through a step, and in the middle of a blow. Then at window sizes
// that put the maze at half a window pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameobjects/Monster.h"
#include "gameobjects/Saga.h"
#include "gameobjects/TestLand.h"
#include "golden/GoldenFixture.h"
#include "golden/GoldenMaze.h"
#include "pellam/Game.h"
#include "platform/LocalStore.h"
#include "platform/Stage.h"
#include "scenes/GameScene.h"
#include "support/ScopedGame.h"
#include "support/ScopedRun.h"
#include "support/ScopedSound.h"
#include "support/sdl/OffscreenCanvas.h"
#include "support/sdl/WindowCanvas.h"
#include "visuals/Fog.h"
#include "visuals/Terrain.h"

namespace {

namespace go = torvane::vael::gameobjects;
using go::Card;
using go::Saga;
using torvane::pellam::Game;
using torvane::pellam::sceneClass;
using torvane::vael::scenes::GameScene;

using golden_testing::MAZE;

class PlayGame : public Game {
public:
    PlayGame() : Game(sceneClass<GameScene>()) {}
    double getScale(int width, int height) override {
        return std::trunc(std::min(width / 144.0, height / 160.0));
    }
};

class GameSceneGoldenTest : public golden_testing::GoldenFixture {
protected:
    void SetUp() override {
        GoldenFixture::SetUp();
        platform::LocalStore::getLocal("settings")->data().set("sound", false);
        auto land = std::make_shared<rules_testing::WindowLand>(MAZE, 0, 0, rules_testing::WindowLand::WRAP);
        Saga::setLandFactory([land](std::int32_t) { return land; });
        Saga::newGame();
        stage->setSize(windowWidth, windowHeight);
        game = std::make_shared<PlayGame>();
        stage->addChild(game);
        game->init();
    }
    void TearDown() override {
        Game::switchScene(nullptr);
        stage->removeChild(game);
        game.reset();
    }

    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05)); ++i)
            tick(0.05);
    }
    static std::shared_ptr<GameScene> screen() { return std::dynamic_pointer_cast<GameScene>(Game::scene); }

    testing_support::ScopedSound sfx;
    testing_support::ScopedRun run;
    testing_support::ScopedGame games;
    // The window the game is laid out for; set before SetUp.
    int windowWidth = SIZE;
    int windowHeight = SIZE;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
    std::shared_ptr<PlayGame> game;
};

// The fog with its wind, the maze of the first level, the hero with its flames, the full bars.
TEST_F(GameSceneGoldenTest, AfterTheFadeIn) {
    play(1.2);
    ASSERT_FALSE(screen()->fader->blocker->visible());
    canvas.render(*stage);
    expectGolden("play_after_fade_in");
}

// 0.15 s into a step down: the maze and the wind half-way up, the hero walking.
TEST_F(GameSceneGoldenTest, HalfWayThroughAStep) {
    play(1.2);
    stage->key(GameScene::DOWN, true);
    ASSERT_TRUE(screen()->busy);
    play(0.15);
    canvas.render(*stage);
    expectGolden("play_mid_step");
}

// A monster to the left struck with a normal card: the blow has landed, bursts fly from both.
TEST_F(GameSceneGoldenTest, InTheMiddleOfABlow) {
    play(1.2);
    auto monster = go::Monster::make(Saga::centerx - 1, Saga::centery);
    monster->deck.hand = Card::NORMAL;
    Saga::entities.push_back(monster);
    screen()->terrain->update();
    stage->key(GameScene::LEFT, true);
    play(0.3);
    ASSERT_EQ(monster->hp, 2);
    canvas.render(*stage);
    expectGolden("play_mid_blow");
}

struct WindowSize {
    int width;
    int height;
    const char* name;
};

// That no pixel of `canvas` in the rectangle x0..x1 by y0..y1 (half-open) shows the background
// colour, bare or under the walls' multiplied shadow: what a gap between floor tiles looks like.
template <class Canvas>
testing::AssertionResult noBackgroundBetweenTiles(const Canvas& canvas, int x0, int y0, int x1, int y1) {
    using torvane::vael::visuals::Fog;
    using torvane::vael::visuals::Terrain;
    auto channel = [](std::uint32_t rgb, int shift) { return static_cast<double>((rgb >> shift) & 0xFF); };
    // Multiplied by the shadow at strength t, a channel c becomes c * (1 - t * (1 - s)).
    auto shadedBackground = [&](std::uint32_t rgb) {
        const double redLoss = 1 - channel(Terrain::SHADOW, 16) / 255;
        const double t = (1 - channel(rgb, 16) / channel(Fog::COLOR, 16)) / redLoss;
        if (t < -0.02 || t > 1.02) return false;
        for (int shift : {16, 8, 0}) {
            const double want =
                channel(Fog::COLOR, shift) * (1 - t * (1 - channel(Terrain::SHADOW, shift) / 255));
            if (std::abs(channel(rgb, shift) - want) > 3) return false;
        }
        return true;
    };
    int found = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (shadedBackground(canvas.rgb(x, y)) && found++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (found == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << found << " pixels of the background between the tiles, the first at (" << firstX << ", "
           << firstY << ")";
}

class GameSceneAtWindowSize : public GameSceneGoldenTest, public testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
        GameSceneGoldenTest::SetUp();
    }
};

// The maze lies at half a window pixel on one axis: its tiles must still meet, with no line of the
// background between them anywhere in the clearing (the square well inside the fog's soft edge).
// The kept picture is drawn in software like the others; a window's hardware renderer, which
// fills and samples by pixel centres, must draw the same.
TEST_P(GameSceneAtWindowSize, TilesMeetWithoutSeams) {
    const WindowSize size = GetParam();
    play(1.2);
    ASSERT_FALSE(screen()->fader->blocker->visible());
    const double scale = screen()->scaleX();
    ASSERT_EQ(scale, game->getScale(size.width, size.height));
    constexpr double CLEAR = 40;  // logical pixels from the centre that the clearing leaves bare
    const int x0 = static_cast<int>(std::ceil((screen()->rWidth * 0.5 - CLEAR) * scale));
    const int x1 = static_cast<int>(std::floor((screen()->rWidth * 0.5 + CLEAR) * scale));
    const int y0 = static_cast<int>(std::ceil((screen()->rHeight * 0.5 - CLEAR) * scale));
    const int y1 = static_cast<int>(std::floor((screen()->rHeight * 0.5 + CLEAR) * scale));

    testing_support::OffscreenCanvas picture(size.width, size.height);
    picture.render(*stage);
    EXPECT_TRUE(noBackgroundBetweenTiles(picture, x0, y0, x1, y1)) << "in software";
    expectGolden(size.name, picture);

    testing_support::WindowCanvas window(size.width, size.height);
    window.render(*stage);
    EXPECT_TRUE(noBackgroundBetweenTiles(window, x0, y0, x1, y1)) << "through the hardware renderer";
    expectLikeGolden(size.name, window, std::string("window_") + size.name);
}

INSTANTIATE_TEST_SUITE_P(HalfPixelPlacements, GameSceneAtWindowSize,
                         testing::Values(WindowSize{431, 480, "play_431x480"},
                                         WindowSize{480, 481, "play_480x481"}),
                         [](const testing::TestParamInfo<WindowSize>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
