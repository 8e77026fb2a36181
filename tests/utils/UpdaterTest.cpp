/*
 * Checks the shared Updater tick: which source drives it (a renderer, a default timer or a node's
 * enter-frame event), the delta in seconds handed to listeners, and how one-shot waits count time,
 * fire, are cancelled and are dropped. TickFixture tests advance it with tick(dt) on the fixture's
 * renderer, while ClockFixture tests set clock->now in milliseconds and dispatch a renderer
 * themselves. The Updater is static, so a test that points it at a local renderer switches it back
 * or stops it before that renderer goes.
 */
#include "utils/Updater.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/DisplayObject.h"
#include "platform/Event.h"
#include "platform/Timer.h"
#include "support/ClockFixture.h"
#include "support/TickFixture.h"

using torvane::utils::Updater;

namespace {

class UpdaterTest : public testing_support::TickFixture {};

// Held by shared_ptr because add<&Recorder::onTick> takes an owner; seen keeps every dt in call
// order.
struct Recorder {
    std::vector<double> seen;
    void onTick(double dt) { seen.push_back(dt); }
};

class UpdaterClockTest : public testing_support::ClockFixture {};

TEST_F(UpdaterClockTest, FirstTickIsZeroThenClockDifferences) {
    platform::Renderer renderer;
    Updater::useRenderer(renderer);
    auto rec = std::make_shared<Recorder>();
    Updater::get_tick().add<&Recorder::onTick>(rec);

    // A first reading of 0 is still a reading: the next tick measures from it.
    for (long ms : {0L, 1000L, 1016L, 1033L}) {
        clock->now = ms;
        renderer.onRender.dispatch();
    }
    // Each delta is the clock difference in seconds: (1000 - 0) / 1000 = 1.0, then 16 / 1000 =
    // 0.016 and 17 / 1000 = 0.017; the very first tick has nothing to measure from and reports 0.
    ASSERT_EQ(rec->seen.size(), 4u);
    EXPECT_EQ(rec->seen[0], 0.0);
    EXPECT_DOUBLE_EQ(rec->seen[1], 1.0);
    EXPECT_DOUBLE_EQ(rec->seen[2], 0.016);
    EXPECT_DOUBLE_EQ(rec->seen[3], 0.017);
}

// Neither stop() nor a later useRenderer may reach a renderer already destroyed; at the end the
// new renderer holds exactly the Updater's one listener.
TEST_F(UpdaterClockTest, StoppingAfterTheRendererIsGoneIsSafe) {
    auto renderer = std::make_unique<platform::Renderer>();
    Updater::useRenderer(*renderer);
    renderer.reset();
    Updater::stop();
    EXPECT_EQ(Updater::source(), nullptr);

    // Replacing a source whose renderer is gone is the same.
    renderer = std::make_unique<platform::Renderer>();
    Updater::useRenderer(*renderer);
    renderer.reset();
    platform::Renderer next;
    Updater::useRenderer(next);
    EXPECT_EQ(next.onRender.size(), 1u);
}

TEST_F(UpdaterTest, WaitFiresOnceWhenEnoughTimeIsCounted) {
    int calls = 0;
    bool listenerGoneBeforeCallback = false;
    // Declared before the assignment so the callback can capture l by reference and read its key
    // when it runs.
    Updater::Listener l;
    l = Updater::wait(0.5, [&] {
        ++calls;
        listenerGoneBeforeCallback = !Updater::get_tick().has(l->key());
    });
    // Counted time goes 0.2, 0.4, then 0.6, the first total at or past 0.5, so the third tick
    // fires and the fourth finds the wait gone.
    tick(0.2);
    tick(0.2);
    EXPECT_EQ(calls, 0);
    tick(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(listenerGoneBeforeCallback);
    tick(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(UpdaterTest, WaitOfZeroOrLessFiresOnNextTickEvenWithZeroSeconds) {
    for (double time : {0.0, -1.0}) {
        int calls = 0;
        Updater::wait(time, [&] { ++calls; });
        tick(0);
        EXPECT_EQ(calls, 1) << time;
    }
}

TEST_F(UpdaterTest, WaitWithNanTimeNeverFires) {
    int calls = 0;
    // No amount of counted time compares as reaching NaN, so five one-second ticks never fire it.
    Updater::wait(std::nan(""), [&] { ++calls; });
    for (int i = 0; i < 5; ++i)
        tick(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(UpdaterTest, CancelBeforeFiringAndAfterFiring) {
    int calls = 0;
    auto l = Updater::wait(0, [&] { ++calls; });
    // Cancelling before any tick removes the wait; cancelling one that has already fired and left
    // does nothing.
    Updater::cancel(l);
    tick(1);
    EXPECT_EQ(calls, 0);

    auto fired = Updater::wait(0, [&] { ++calls; });
    tick(0.1);
    EXPECT_EQ(calls, 1);
    Updater::cancel(fired);  // already gone: nothing happens
    tick(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(UpdaterTest, WaitMadeDuringATickCountsFromTheNextTick) {
    std::vector<int> order;
    // Re-arming from the callback: the fresh listener is not reached by the current dispatch.
    Updater::wait(0, [&] {
        order.push_back(1);
        Updater::wait(0, [&] { order.push_back(2); });
    });
    // The outer wait fires on the first tick; the inner one, added while that dispatch runs, first
    // counts on the second.
    tick(0.1);
    EXPECT_EQ(order, std::vector<int>({1}));
    tick(0.1);
    EXPECT_EQ(order, std::vector<int>({1, 2}));
}

TEST_F(UpdaterTest, CancelDuringATickDoesNotStopAListenerNotYetCalled) {
    int calls = 0;
    auto later = Updater::wait(0, [&] { ++calls; });
    // Added after `later`, so called before it (newest first).
    auto canceller = platform::makeClosure<double>([&](double) { Updater::cancel(later); });
    Updater::get_tick().add(canceller);
    // The canceller runs first and removes later, yet later still fires once in this same
    // dispatch; the canceller is then removed by hand.
    tick(0.1);
    EXPECT_EQ(calls, 1);
    Updater::get_tick().remove(canceller);
}

TEST_F(UpdaterTest, StopHaltsTicksAndKeepsPendingWaits) {
    int calls = 0;
    // stop() detaches the source but leaves the pending wait in the tick, so ticks on the
    // fixture's renderer no longer reach it.
    Updater::wait(0.1, [&] { ++calls; });
    Updater::stop();
    EXPECT_EQ(Updater::source(), nullptr);
    tick(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Updater::get_tick().size(), 1u);
    EXPECT_NE(Updater::source(), nullptr) << "reading the tick without a source makes a timer source";

    // Back on the renderer, the pending wait goes on.
    Updater::useRenderer(renderer);
    // 0.2 s on the renderer meets the 0.1 s wait, which counted nothing while stopped.
    tick(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(UpdaterTest, ReplacingTheSourceStopsTheOldOne) {
    platform::Renderer other;
    auto rec = std::make_shared<Recorder>();
    Updater::get_tick().add<&Recorder::onTick>(rec);
    Updater::useRenderer(other);
    EXPECT_EQ(renderer.onRender.size(), 0u);
    EXPECT_EQ(other.onRender.size(), 1u);
    tick(0.1);  // the old renderer no longer drives the tick
    EXPECT_TRUE(rec->seen.empty());
    other.onRender.dispatch();
    EXPECT_EQ(rec->seen.size(), 1u);
    Updater::useRenderer(renderer);  // `other` is about to go
}

}  // namespace

namespace {

// The timer source made by get_tick() fires after 60 ms and reports 0.06 s: 59 ms gives nothing,
// one more gives one tick, and after stop() 120 ms more gives none.
TEST_F(UpdaterTest, DefaultTimerSourceTicksEverySixtyMilliseconds) {
    Updater::stop();
    auto rec = std::make_shared<Recorder>();
    Updater::get_tick().add<&Recorder::onTick>(rec);  // makes the timer source
    clock->now += 59;
    platform::Timer::pollAll(clock->now);
    EXPECT_TRUE(rec->seen.empty());
    clock->now += 1;
    platform::Timer::pollAll(clock->now);
    ASSERT_EQ(rec->seen.size(), 1u);
    EXPECT_DOUBLE_EQ(rec->seen[0], 0.06);
    Updater::stop();  // the timer stops: no more ticks
    clock->now += 120;
    platform::Timer::pollAll(clock->now);
    EXPECT_EQ(rec->seen.size(), 1u);
}

TEST_F(UpdaterTest, EnterFrameSourceTicksOnTheNodesFrameEvent) {
    auto node = std::make_shared<platform::DisplayObject>();
    // Ticks now come from ENTER_FRAME events on the node, and stop() removes that listener.
    Updater::useEnterFrame(node);
    auto rec = std::make_shared<Recorder>();
    Updater::get_tick().add<&Recorder::onTick>(rec);
    clock->now += 16;
    platform::Event frame(platform::Event::ENTER_FRAME);
    node->dispatchEvent(frame);
    ASSERT_EQ(rec->seen.size(), 1u);
    Updater::stop();
    EXPECT_FALSE(node->hasEventListener(platform::Event::ENTER_FRAME));
}

}  // namespace

namespace {

struct Waiter {
    int calls = 0;
    void onWait() { ++calls; }
};

// Both bound waits, one through a member pointer and one through a lambda taking Waiter&, keep
// only a weak link to their owner. On the first tick the wait whose owner has expired is removed
// without a call; the kept one fires once counted time reaches 0.1 + 0.5 = 0.6, leaving the tick
// empty.
TEST_F(UpdaterTest, BoundWaitIsSkippedAndEndsOnceItsOwnerIsGone) {
    auto kept = std::make_shared<Waiter>();
    Updater::wait(0.5, kept, &Waiter::onWait);
    std::weak_ptr<Waiter> weak;
    {
        auto dropped = std::make_shared<Waiter>();
        weak = dropped;
        Updater::wait(0.5, dropped, [](Waiter& w) { w.onWait(); });
    }
    EXPECT_TRUE(weak.expired()) << "a pending wait must not keep its owner alive";
    EXPECT_EQ(Updater::get_tick().size(), 2u);
    tick(0.1);
    EXPECT_EQ(Updater::get_tick().size(), 1u) << "the orphaned wait leaves the tick at once";
    tick(0.5);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(Updater::get_tick().size(), 0u);
}

}  // namespace
