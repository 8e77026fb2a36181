// The play screen itself on the player's 480 x 480 window, with a fixed seed and maze: once the
// level has faded in, part-way through a step, and in the middle of a blow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
        stage->setSize(SIZE, SIZE);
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

}  // namespace
