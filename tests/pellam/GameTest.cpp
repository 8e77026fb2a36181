/*
 * Tests of Game's scene lifecycle, whole-number layout scale, key routing, Escape handling and
 * screen shake. ProbeScene subclasses write lifecycle calls into the shared journal, which the
 * fixture points at its own log in SetUp and clears in TearDown, so tests compare exact call
 * order. WholeScaleGame fits a 144 x 160 logical area and truncates the scale, and the expected
 * scales and logical sizes below are derived from that rule.
 */
#include "pellam/Game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pellam/Scene.h"
#include "platform/KeyboardEvent.h"
#include "support/GameFixture.h"
#include "support/ScriptedRandom.h"

using torvane::pellam::Game;
using torvane::pellam::Scene;
using torvane::pellam::SceneClass;
using torvane::pellam::sceneClass;

namespace {

// Null outside a test, so note() drops anything a scene reports while no fixture is listening.
std::vector<std::string>* journal = nullptr;

void note(const std::string& s) {
    if (journal) journal->push_back(s);
}

// A screen that writes down what happens to it.
class ProbeScene : public Scene {
public:
    void activate() override {
        Scene::activate();
        note(name() + " activate");
    }
    void deactivate() override {
        // The note is taken before Scene::deactivate runs, so it shows whether the scene was still
        // on the stage when it was told to stop.
        note(name() + std::string(" deactivate on stage=") + (stage() ? "yes" : "no"));
        Scene::deactivate();
    }
    void layout() override {
        note(name() + " layout " + std::to_string(static_cast<int>(rWidth)) + "x" +
             std::to_string(static_cast<int>(rHeight)));
    }
    void update(double) override { ++ticks; }
    void init() override {
        // Each key event is stored as its code plus "+" for a press or "-" for a release, for
        // example "38+" then "38-".
        keyEvent.add(platform::Slot<std::int32_t, bool>::fn([this](std::int32_t code, bool down) {
            keys.push_back(std::to_string(code) + (down ? "+" : "-"));
        }));
    }
    int ticks = 0;
    std::vector<std::string> keys;
};

class First : public ProbeScene {
public:
    First() { setName("first"); }
};
class Second : public ProbeScene {
public:
    Second() { setName("second"); }
};
// Escape does nothing here, as on the play screen.
class Playing : public ProbeScene {
public:
    Playing() { setName("playing"); }
    void onEsc() override {}
};

// The whole-number rule of the game's main class.
class WholeScaleGame : public Game {
public:
    using Game::Game;
    // For example, 432 x 480 gives min(3, 3) = 3, and 431 x 480 gives min(2.993, 3), which
    // truncates to 2.
    double getScale(int w, int h) override { return std::trunc(std::min(w / 144.0, h / 160.0)); }
};

class GameTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        journal = &log;
    }
    void TearDown() override {
        journal = nullptr;
        GameFixture::TearDown();
    }
    // A reference dynamic_cast throws std::bad_cast if the current scene is not a ProbeScene, so a
    // wrong scene type fails the test loudly.
    ProbeScene& current() { return dynamic_cast<ProbeScene&>(*Game::scene); }
    void press(int code, bool down = true) { stage().key(code, down); }

    std::vector<std::string> log;
};

// The first scene is laid out before it is activated, and keyboard focus is left on the stage
// itself.
TEST_F(GameTest, StartLaysOutTheFirstSceneAndPreparesTheStage) {
    makeGame<WholeScaleGame>(sceneClass<First>());
    EXPECT_EQ(Game::instance, game.get());
    EXPECT_EQ(game->numChildren(), 1);
    EXPECT_EQ(game->getChildAt(0), Game::scene);
    EXPECT_EQ(stage().align(), platform::StageAlign::TopLeft);
    EXPECT_EQ(stage().scaleMode(), platform::StageScaleMode::NoScale);
    EXPECT_EQ(Game::scene->scaleX(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"first layout 160x160", "first activate"}));
    EXPECT_EQ(stage().focus(), &stage());
}

TEST_F(GameTest, ResizeLaysTheSceneOutAtTheWholeNumberScale) {
    makeGame<WholeScaleGame>(sceneClass<First>());
    struct Case {
        int w, h;
        double scale, rw, rh;
    };
    // The logical size is the window size divided by the scale. 431 x 480 at 2 gives 215.5 x 240.
    // 1920 x 1080 gives min(13.3, 6.75), truncated to 6, so 320 x 180. 800 x 600 gives min(5.56,
    // 3.75), truncated to 3, so 266.67 x 200.
    for (auto c : {Case{432, 480, 3, 144, 160}, Case{431, 480, 2, 215.5, 240}, Case{1920, 1080, 6, 320, 180},
                   Case{800, 600, 3, 800 / 3.0, 200}}) {
        stage().setSize(c.w, c.h);
        EXPECT_EQ(Game::scene->scaleX(), c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(Game::scene->scaleY(), c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(current().rWidth, c.rw);
        EXPECT_DOUBLE_EQ(current().rHeight, c.rh);
    }
}

// 143 / 144 truncates to a scale of 0. The logical width keeps its last value of 160 rather than
// dividing by zero, and the height must stay finite.
TEST_F(GameTest, WindowTooSmallHidesTheSceneAndKeepsItsLogicalSize) {
    makeGame<WholeScaleGame>(sceneClass<First>());
    stage().setSize(143, 480);
    EXPECT_EQ(Game::scene->scaleX(), 0);
    EXPECT_EQ(current().rWidth, 160);
    EXPECT_TRUE(std::isfinite(current().rHeight));
}

// The expected order is: old scene deactivated while still on the stage, then new scene laid out
// and activated. The switch also makes exactly one resize request to the window. The replaced
// scene is only freed once platform::releaseRetired runs.
TEST_F(GameTest, SwitchDeactivatesTheOldSceneOnStageThenShowsTheNewOne) {
    makeGame<WholeScaleGame>(sceneClass<First>());
    log.clear();
    int requests = app->fakeWindow().resizeRequests;
    std::weak_ptr<Scene> old = Game::scene;
    Game::switchScene(sceneClass<Second>());
    EXPECT_EQ(log, (std::vector<std::string>{"first deactivate on stage=yes", "second layout 160x160",
                                             "second activate"}));
    EXPECT_EQ(app->fakeWindow().resizeRequests, requests + 1);
    EXPECT_EQ(game->numChildren(), 1);
    EXPECT_EQ(current().name(), "second");
    EXPECT_EQ(stage().focus(), &stage());
    platform::releaseRetired();
    EXPECT_TRUE(old.expired()) << "a replaced scene is dropped";
}

// After the switch the first scene's counters stay frozen, so it no longer receives ticks or keys;
// only the new scene's counters move.
TEST_F(GameTest, OnlyTheActiveSceneGetsTicksAndKeys) {
    makeGame<WholeScaleGame>(sceneClass<First>());
    auto first = std::dynamic_pointer_cast<ProbeScene>(Game::scene);
    first->ticks = 0;
    tick(0.1);
    press(37);
    EXPECT_EQ(first->ticks, 1);
    EXPECT_EQ(first->keys, std::vector<std::string>{"37+"});

    Game::switchScene(sceneClass<Second>());
    tick(0.1);
    press(38);
    press(38, false);
    EXPECT_EQ(first->ticks, 1);
    EXPECT_EQ(first->keys, std::vector<std::string>{"37+"});
    EXPECT_EQ(current().ticks, 1);
    EXPECT_EQ(current().keys, (std::vector<std::string>{"38+", "38-"}));
}

// An Escape press ends the app through TestExit with code 0 and fires onExit. Only the earlier
// release reaches the scene, so the press is handled before key delivery.
TEST_F(GameTest, EscapeQuitsBeforeTheKeyIsPassedOn) {
    makeGame<WholeScaleGame>(sceneClass<First>());
    bool exitEvent = false;
    app->onExit.add(platform::Slot<int>::fn([&](int) { exitEvent = true; }));
    press(27, false);  // a release never quits
    try {
        press(27);
        FAIL() << "Escape should end the application";
    } catch (const testing_support::TestExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(exitEvent);
    EXPECT_EQ(current().keys, std::vector<std::string>{"27-"});
    EXPECT_EQ(torvane::utils::Updater::source(), nullptr) << "the exit stops the tick";
}

// Playing overrides onEsc with an empty body, so the press neither quits nor is swallowed.
TEST_F(GameTest, EscapeOnASceneThatIgnoresItIsPassedOn) {
    makeGame<WholeScaleGame>(sceneClass<Playing>());
    press(27);
    EXPECT_EQ(current().keys, std::vector<std::string>{"27+"});
}

// Switching to nullptr is allowed: the game is left with no child, and layout must cope with
// having no scene.
TEST_F(GameTest, SwitchToNoSceneLeavesNoneAndStillFocusesTheStage) {
    makeGame<WholeScaleGame>(sceneClass<First>());
    Game::switchScene(nullptr);
    EXPECT_EQ(Game::scene, nullptr);
    EXPECT_EQ(game->numChildren(), 0);
    EXPECT_EQ(stage().focus(), &stage());
    game->layout();  // nothing to lay out
}

// With the expected draws, 0.999 becomes trunc(2.994) = 2 and 0.0 becomes -3. One tick of a full
// second brings the scene back to (0, 0).
TEST_F(GameTest, ShakeMovesByHalfTheAmplitudeAndSettlesAtTheOrigin) {
    makeGame<WholeScaleGame>(sceneClass<First>());
    auto& scene = *Game::scene;
    {
        // r1 then r2 at each step: extremes at the start, then the end of the tween.
        testing_support::ScopedRandom rnd({0.999, 0.0, 0.999, 0.0});
        scene.shake();
        EXPECT_EQ(scene.x(), 2);   // trunc(3 * 0.499 * 2)
        EXPECT_EQ(scene.y(), -3);  // trunc(3 * -0.5 * 2)
        tick(1);
        EXPECT_EQ(scene.x(), 0);
        EXPECT_EQ(scene.y(), 0);
    }
    {
        // The same two draws with amplitude -2 give trunc(-2.994) = -2 and trunc(3) = 3.
        testing_support::ScopedRandom rnd({0.999, 0.0});
        scene.shake(1, -2);  // a negative amplitude flips the signs
        EXPECT_EQ(scene.x(), -2);
        EXPECT_EQ(scene.y(), 3);
    }
}

}  // namespace
