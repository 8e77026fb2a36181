/*
 * Checks Timer against a clock the tests set by hand. start takes its start time from that clock,
 * and the static Timer::pollAll(now) fires each started timer whose delay has passed, raising a
 * TIMER event whose target is the timer. A poll raises at most one event per timer and counts the
 * next delay from that poll, so a late poll never catches up. Listeners may stop or destroy timers
 * in the middle of a poll.
 */
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/TimerEvent.h"
#include "support/ScopedClock.h"

namespace platform {
namespace {

class TimerTest : public ::testing::Test {
protected:
    // Counts the timer's events.
    std::shared_ptr<int> counter(Timer& timer) {
        // The count is shared with the listener so it stays valid in the test after this helper
        // returns; the listener also checks that each event targets the timer itself.
        auto count = std::make_shared<int>(0);
        timer.addEventListener(TimerEvent::TIMER, EventSlot::fn([count, &timer](Event& e) {
                                   EXPECT_EQ(e.target(), &timer);
                                   ++*count;
                               }));
        return count;
    }

    // A manual clock starting at 0 for each test; tests move it by assigning clock->now.
    testing_support::ScopedClock manualClock{0};
    std::shared_ptr<ManualClock> clock = manualClock.get();
};

TEST_F(TimerTest, FiresOncePerDelayAtMostOncePerPoll) {
    clock->now = 1000;
    Timer timer(100);
    auto fired = counter(timer);
    // A timer that was never started does not fire, however far past its delay the poll is.
    Timer::pollAll(2000);  // not started
    EXPECT_EQ(*fired, 0);

    timer.start();
    EXPECT_TRUE(timer.running());
    struct Step {
        std::int64_t now;
        int total;
    };
    // Started at 1000 with a delay of 100: 1099 is one short, 1100 fires, 1150 is early, 1200
    // fires, and a second poll at 1200 does not. The late poll at 1450 fires only once and sets
    // the next due time to 1550, so 1500 is early and 1550 fires.
    for (const Step& s : {Step{1099, 0}, Step{1100, 1}, Step{1150, 1}, Step{1200, 2}, Step{1200, 2},
                          Step{1450, 3},  // late: one event, no catching up
                          Step{1500, 3}, Step{1550, 4}}) {
        Timer::pollAll(s.now);
        EXPECT_EQ(*fired, s.total) << "at " << s.now;
    }
}

TEST_F(TimerTest, StopAndRestartCountFromNow) {
    Timer timer(60);
    auto fired = counter(timer);
    timer.start();
    // Stopped before any poll, the timer raises nothing even at a poll well past its 60 ms delay.
    timer.stop();
    EXPECT_FALSE(timer.running());
    Timer::pollAll(100);
    EXPECT_EQ(*fired, 0);
    clock->now = 100;
    timer.start();
    timer.start();  // already running: no new start time
    // The start with the clock at 100 makes 160 the first due time, so 159 is one short.
    Timer::pollAll(159);
    EXPECT_EQ(*fired, 0);
    Timer::pollAll(160);
    EXPECT_EQ(*fired, 1);
}

TEST_F(TimerTest, ZeroOrBrokenDelayFiresAtEveryPoll) {
    // Zero, negative and NaN delays all read back as 0, and such a timer fires at every poll, even
    // at two polls with the same time.
    for (double delay : {0.0, -5.0, std::nan("")}) {
        Timer timer(delay);
        EXPECT_EQ(timer.delay(), 0);
        auto fired = counter(timer);
        timer.start();
        Timer::pollAll(0);
        Timer::pollAll(0);
        EXPECT_EQ(*fired, 2);
    }
}

TEST_F(TimerTest, ListenersMayStopOrDestroyTimers) {
    std::vector<int> log;
    auto first = std::make_shared<Timer>(10);
    auto second = std::make_shared<Timer>(10);
    auto third = std::make_shared<Timer>(10);
    // first runs before second in this poll, so its stop keeps second from firing now; the poll
    // still goes on to reach third after first has destroyed itself.
    first->addEventListener(TimerEvent::TIMER, EventSlot::fn([&](Event&) {
                                log.push_back(1);
                                first.reset();   // itself
                                second->stop();  // a later one, before its turn
                            }));
    second->addEventListener(TimerEvent::TIMER, EventSlot::fn([&](Event&) { log.push_back(2); }));
    third->addEventListener(TimerEvent::TIMER, EventSlot::fn([&](Event&) {
                                log.push_back(3);
                                third.reset();
                            }));
    first->start();
    second->start();
    third->start();
    Timer::pollAll(10);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    Timer::pollAll(100);
    EXPECT_EQ(log.size(), 2u);  // destroyed timers are gone, the stopped one stays stopped
}

}  // namespace
}  // namespace platform
