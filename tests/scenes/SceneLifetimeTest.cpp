#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameobjects/Saga.h"
#include "pellam/Game.h"
#include "pellam/Scene.h"
#include "platform/Container.h"
#include "processes/Tweener.h"
#include "support/GameFixture.h"
#include "support/ScopedRun.h"
#include "utils/Updater.h"
#include "visuals/GridLand.h"

namespace {

using torvane::pellam::Game;
using torvane::pellam::Scene;
using torvane::pellam::sceneClass;
using torvane::processes::Tweener;
using torvane::utils::Updater;
using torvane::vael::gameobjects::Saga;

// What a screen's parts do to the world outside them, counted where the test can read it after
// the parts are gone.
struct Traces {
    int headerFrames = 0;
    int counterChanges = 0;
    int sceneSignals = 0;
    int chainRuns = 0;
};

// A single global that SetUp resets, so each test starts from zero; the lambdas of freed screens
// would bump it if they still ran.
Traces traces;

// Like the play screen's header: follows the run's counters and animates on its own.
class Header : public platform::Container {
public:
    void init() {
        // shared_from_this needs the header to be owned by a shared_ptr already, so init can only
        // run after construction, never from the constructor.
        auto self = std::static_pointer_cast<Header>(shared_from_this());
        // The connections are held in a member, so they are tied to the header's lifetime; the
        // test's listener count returns to its start figure only if they go with it.
        subscriptions_ +=
            Saga::torch->changed.connect(self, [](Header&, std::int32_t) { ++traces.counterChanges; });
        subscriptions_ += Saga::health->changed2.connect<&Header::onHealth>(self);
        subscriptions_ +=
            Saga::wayRunes->changed.connect(self, [](Header&, std::int32_t) { ++traces.counterChanges; });
        // A tween much longer than the test, so it is still running when the screen is left;
        // headerFrames stays flat afterwards only if the tween ended with the header.
        Tweener::run(100, self, [](Header&, double) { ++traces.headerFrames; });
    }
    void onHealth(std::int32_t, std::int32_t) { ++traces.counterChanges; }

private:
    platform::Connections subscriptions_;
};

// Like the play screen: children with tweens, the run's signals, a self-renewing wait chain and
// a shake in progress.
class BusyScreen : public Scene {
public:
    static inline std::weak_ptr<BusyScreen> last;
    static inline std::weak_ptr<Header> lastHeader;
    static inline std::weak_ptr<platform::Container> lastCover;

    void init() override {
        auto self = std::static_pointer_cast<BusyScreen>(shared_from_this());
        last = self;
        auto header = torvane::utils::make<Header>();
        addChild(header);
        lastHeader = header;
        auto cover = addChild(std::make_shared<platform::Container>());
        lastCover = cover;
        Tweener::run(1, cover, [](platform::Container& c, double t) { c.setAlpha(1 - t); });
        subscriptions_ += Saga::death.connect(self, [](BusyScreen&) { ++traces.sceneSignals; });
        subscriptions_ += Saga::levelFinished.connect(self, [](BusyScreen&) { ++traces.sceneSignals; });
        subscriptions_ += Saga::health->changed2.connect<&BusyScreen::onHealth>(self);
        chain();
        shake();
    }
    void onHealth(std::int32_t, std::int32_t) {}
    void chain() {
        ++traces.chainRuns;
        // Each run schedules the next one 0.05 later, with the screen as its target; after
        // tick(0.1) there is the call from init plus at least one from a wait, hence chainRuns >
        // 1.
        Updater::wait(0.05, std::static_pointer_cast<BusyScreen>(shared_from_this()), &BusyScreen::chain);
    }

private:
    platform::Connections subscriptions_;
};

// An empty replacement, so that afterwards the tick holds only its own update.
class Quiet : public Scene {};

class SceneLifetimeTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        traces = {};
        // An 11 by 11 land of '.' cells, so a level can start without the real maze generator.
        Saga::setLandFactory([](std::int32_t) {
            return std::make_shared<visuals_testing::GridLand>(
                11, 11, std::vector<std::string>(11, std::string(11, '.')));
        });
        Saga::newGame();
        Saga::newLevel();
    }
    // Counts the live listeners on the five run counters and signals that the header and the
    // screen connect to.
    static std::size_t runListeners() {
        return Saga::torch->changed.live() + Saga::health->changed2.live() + Saga::wayRunes->changed.live() +
               Saga::death.live() + Saga::levelFinished.live();
    }

    testing_support::ScopedRun run;
};

TEST_F(SceneLifetimeTest, ReplacedScreenIsFreedWithEverythingItStartedAtTheEndOfTheFrame) {
    std::size_t runBefore = runListeners();
    makeGame<Game>(sceneClass<BusyScreen>());
    tick(0.1);
    ASSERT_FALSE(BusyScreen::last.expired());
    EXPECT_GT(traces.headerFrames, 0);
    EXPECT_GT(traces.chainRuns, 1);
    EXPECT_GT(runListeners(), runBefore);

    // Leave from inside a tick, as a fade-out's end does.
    auto leave = std::make_shared<int>(0);
    // The tween lasts exactly one tick(0.05), so t reaches 1 and the switch happens in the middle
    // of a frame.
    Tweener::run(0.05, leave, [](int&, double t) {
        if (t == 1) Game::switchScene(sceneClass<Quiet>());
    });
    tick(0.05);

    EXPECT_TRUE(BusyScreen::last.expired()) << "the old screen is freed at the end of the frame";
    EXPECT_TRUE(BusyScreen::lastHeader.expired());
    EXPECT_TRUE(BusyScreen::lastCover.expired());

    // Snapshot the traces, then poke every source the old screen listened to; none of the counts
    // may move.
    Traces before = traces;
    Saga::torch->set_value(10);
    Saga::health->set_value(0);  // also raises death
    Saga::levelFinished.dispatch();
    tick(0.1);
    tick(0.1);
    EXPECT_EQ(traces.headerFrames, before.headerFrames) << "the old header stopped animating";
    EXPECT_EQ(traces.counterChanges, before.counterChanges);
    EXPECT_EQ(traces.sceneSignals, before.sceneSignals);
    EXPECT_EQ(traces.chainRuns, before.chainRuns);

    EXPECT_EQ(runListeners(), runBefore) << "no listener left on the run's counters and signals";
    EXPECT_EQ(Updater::get_tick().size(), 1u) << "only the new screen's own update is on the tick";
}

}  // namespace
