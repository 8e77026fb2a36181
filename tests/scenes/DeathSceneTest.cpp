/*
 * Checks the death screen: it picks its picture from the run's torch and health, centres it with a
 * layer of ten short-lived swirls under a fading cover, and leaves for the title one second after
 * the last key down or press. Each test first sets the run's torch and health through endRun, then
 * opens the screen through the fixture and drives it with ticks, keys and presses. Escape quits,
 * and a screen that has left frees its nodes, listeners and tick updates and returns its swirls to
 * their pool.
 */
#include "scenes/DeathScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameobjects/Saga.h"
#include "pellam/Game.h"
#include "platform/MouseEvent.h"
#include "scenes/EndScreenFixture.h"
#include "support/ScriptedRandom.h"
#include "support/TestExit.h"
#include "support/TreeDump.h"
#include "utils/ObservableInt.h"
#include "utils/Updater.h"
#include "visuals/Swirl.h"

namespace {

using scenes_testing::EndScreenFixture;
using scenes_testing::Quiet;
using testing_support::describeNode;
using testing_support::ScopedRandom;
using testing_support::SeededRandom;
using torvane::pellam::Game;
using torvane::pellam::sceneClass;
using torvane::utils::ObservableInt;
using torvane::utils::Updater;
using torvane::vael::gameobjects::Saga;
using torvane::vael::scenes::DeathScene;
using torvane::vael::visuals::Swirl;

class DeathSceneTest : public EndScreenFixture {
protected:
    void endRun(int torch, int health) {
        // Gives the run fresh torch and health values, so the screen sees exactly this case's
        // numbers.
        Saga::torch = std::make_shared<ObservableInt>(torch, 0, 100);
        Saga::health = std::make_shared<ObservableInt>(health, 0, 10);
    }
};

// A burnt-out torch is told whatever the health; otherwise the health ran out.
TEST_F(DeathSceneTest, ThePictureSaysHowTheRunWasLost) {
    struct Case {
        const char* name;
        bool run;
        int torch, health;
        const char* picture;
    };
    const Case cases[] = {
        {"health out, torch burning", true, 12, 0, "defeated"},
        {"torch out", true, 0, 5, "fire_is_gone"},
        {"both out", true, 0, 0, "fire_is_gone"},
        {"no run at all", false, 0, 0, "defeated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the run, so the last case opens the screen with no torch or health at all.
        run.clear();
        if (c.run) endRun(c.torch, c.health);
        // A fixed seed makes the swirl draws the same on every case.
        SeededRandom random(1);
        auto screen = torvane::utils::make<DeathScene>();
        EXPECT_EQ(screen->text->buffer(), library->getImage(c.picture));
    }
}

// The picture and its swirl layer share the centred place; the ten swirls are spread over the
// picture by draws, already started, under the cover that is about to fade.
TEST_F(DeathSceneTest, TenFastSwirlsOverTheCentredPicture) {
    endRun(12, 0);
    std::vector<double> draws;
    for (int i = 0; i < 10; ++i)
        draws.insert(draws.end(), {i / 10.0, 1 - i / 10.0, 0, 0, 0, 0});
    ScopedRandom random(draws);
    auto screen = open<DeathScene>();
    ASSERT_NE(screen, nullptr);
    // The screen must take every scripted draw, six for each of the ten swirls.
    EXPECT_EQ(random->left(), 0u);

    // The picture is centred on the 160 x 160 screen: (160 - 100) / 2 = 30 and (160 - 60) / 2 =
    // 50.
    EXPECT_EQ(describeNode(*screen->text), "Image x=30 y=50 sx=1 sy=1 rot=0 alpha=1");
    EXPECT_EQ(describeNode(*screen->vael), "Container x=30 y=50 sx=1 sy=1 rot=0 alpha=1");
    // The cover is one pixel scaled 160 times, which spans the whole logical screen.
    EXPECT_EQ(testing_support::dumpTree(*screen->fader),
              "Fader x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  Image x=0 y=0 sx=160 sy=160 rot=0 alpha=1\n");
    ASSERT_EQ(screen->numChildren(), 3);
    EXPECT_EQ(screen->getChildAt(0), screen->text);
    EXPECT_EQ(screen->getChildAt(1), screen->vael);
    EXPECT_EQ(screen->getChildAt(2), screen->fader);

    ASSERT_EQ(screen->vael->numChildren(), 10);
    for (int i = 0; i < 10; ++i) {
        const auto& swirl = *screen->vael->getChildAt(i);
        EXPECT_DOUBLE_EQ(swirl.x(), i * 10.0) << i;
        EXPECT_DOUBLE_EQ(swirl.y(), 60 - i * 6.0) << i;
        EXPECT_DOUBLE_EQ(swirl.scaleX(), 0.5) << "started: " << i;
    }

    // At 1.95 s every swirl is still alive; at 2.0 s all are gone and back in their pool.
    tick(1.95);
    EXPECT_EQ(screen->vael->numChildren(), 10);
    tick(0.05);
    EXPECT_EQ(screen->vael->numChildren(), 0) << "two-second swirls, and no more follow";
    EXPECT_EQ(Swirl::pool.recycled.size(), 10u);
    tick(3);
    EXPECT_EQ(screen->vael->numChildren(), 0);
}

// No busy flag: every key down or press starts the one-second fade-out again, so the title comes
// once, a second after the last of them.
TEST_F(DeathSceneTest, EachKeyOrPressRestartsTheFadeToTheTitle) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<double> switches;
    };
    // The expected times are one second after the last key down or press: keys at 0.5 and 1.0 give
    // a switch at 2.0. Key releases never count.
    const Case cases[] = {
        {"a key during the fade-in", {{0, Input::KeyDown}}, {1.0}},
        {"a press during the fade-in, on the cover", {{0.2, Input::Press}}, {1.2}},
        {"a key after the fade-in", {{1.5, Input::KeyDown}}, {2.5}},
        {"two keys half a second apart", {{0.5, Input::KeyDown}, {1.0, Input::KeyDown}}, {2.0}},
        {"a key then a press", {{1.0, Input::KeyDown}, {1.6, Input::Press}}, {2.6}},
        {"a key release alone", {{0.5, Input::KeyUp}, {1.5, Input::KeyUp}}, {}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeededRandom random(7);
        endRun(0, 3);
        open<DeathScene>();
        // Plays four seconds, then rebuilds the fixture, which is why each case sets up its run
        // again.
        expectSwitches(c.steps, c.switches);
    }
}

TEST_F(DeathSceneTest, AKeyStartsTheCoverFromClearAndItCoversOverOneSecond) {
    SeededRandom random(3);
    endRun(4, 0);
    auto screen = open<DeathScene>();
    tick(0.25);
    // A quarter second into the one-second fade-in, the cover is at 1 - 0.25.
    EXPECT_DOUBLE_EQ(screen->fader->blocker->alpha(), 0.75) << "fading in";
    // Key 65 going down resets the cover to clear, and it rises again at one unit per second.
    stage().key(65, true);
    EXPECT_DOUBLE_EQ(screen->fader->blocker->alpha(), 0) << "the fade-out starts from clear";
    tick(0.5);
    EXPECT_DOUBLE_EQ(screen->fader->blocker->alpha(), 0.5);
}

TEST_F(DeathSceneTest, EscapeQuits) {
    SeededRandom random(3);
    endRun(4, 0);
    open<DeathScene>();
    // The quit surfaces as TestExit.
    EXPECT_THROW(stage().key(27, true), testing_support::TestExit);
}

// Nothing the screen set up outlives it: once the fade's end switched to the title, the screen
// and its nodes are gone at the end of that frame, with no stage listener, no key subscription
// and nothing on the tick left behind.
TEST_F(DeathSceneTest, ALeftScreenIsFreedWithEverythingItStarted) {
    SeededRandom random(5);
    endRun(0, 0);
    // Weak pointers hold no owner, so they expire only when the game drops the screen.
    std::weak_ptr<DeathScene> screen = open<DeathScene>();
    std::weak_ptr<platform::Image> text = screen.lock()->text;
    std::weak_ptr<platform::Container> layer = screen.lock()->vael;
    std::weak_ptr<torvane::vael::visuals::Fader> fader = screen.lock()->fader;
    EXPECT_TRUE(stage().hasEventListener(platform::MouseEvent::MOUSE_DOWN));

    tick(0.5);
    // A key at 0.5 s puts the switch at 1.5 s, so the screen must still exist after 0.95 s more.
    stage().key(32, true);
    tick(0.95);
    ASSERT_FALSE(screen.expired());
    tick(0.05);
    ASSERT_TRUE(onTitle());
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(text.expired());
    EXPECT_TRUE(layer.expired());
    EXPECT_TRUE(fader.expired());
    EXPECT_FALSE(stage().hasEventListener(platform::MouseEvent::MOUSE_DOWN));

    // Leaves the title for a screen with no behaviour, then runs five seconds, longer than any
    // swirl lives.
    Game::switchScene(sceneClass<Quiet>());
    for (int i = 0; i < 50; ++i)
        tick(0.1);
    EXPECT_EQ(Updater::get_tick().size(), 1u) << "only the current screen's update is on the tick";
    // Input sent now must reach nothing the death screen left behind.
    stage().pressPointer(10, 10);
    stage().key(65, true);
    EXPECT_EQ(Swirl::pool.recycled.size(), 10u) << "the swirls came back to their pool";
}

}  // namespace
