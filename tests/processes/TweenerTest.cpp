/*
 * Tests Tweener, a process that passes a ratio from 0 to 1 to a callback on each tick of the
 * shared updater driven by TickFixture, and Sequence, which chains processes so that each starts
 * when the previous one completes. run calls the callback with 0 at once and subscribes to the
 * tick. Until it finishes, the tween is kept alive by that subscription. Later tests cover
 * ordering within one tick, stopping from inside callbacks, pausing, and tweens bound to an owner
 * that they hold only weakly and that end once it is gone.
 */
#include "processes/Tweener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "processes/Sequence.h"
#include "support/TickFixture.h"

using torvane::processes::Process;
using torvane::processes::Sequence;
using torvane::processes::Tweener;

namespace {

class TweenerTest : public testing_support::TickFixture {
protected:
    std::vector<double> ratios;
    int completes = 0;
    // Each ratio is appended to ratios, so a test can compare the full sequence of calls.
    Tweener::Callback record() {
        return [this](double r) { ratios.push_back(r); };
    }
};

TEST_F(TweenerTest, RunCallsZeroAtOnceThenLinearRatiosThenOneAndComplete) {
    auto t = Tweener::run(0.3, record());
    t->onComplete([this] { ++completes; });
    EXPECT_EQ(ratios, std::vector<double>({0}));
    tick(0.1);
    tick(0.1);
    ASSERT_EQ(ratios.size(), 3u);
    EXPECT_DOUBLE_EQ(ratios[1], 1.0 / 3);
    EXPECT_DOUBLE_EQ(ratios[2], 2.0 / 3);
    EXPECT_EQ(completes, 0);
    // At the end the ratio is exactly 1, not elapsed divided by duration; completion fires once
    // and the tween pauses, so later ticks call nothing.
    tick(0.1);  // 0.1 + 0.1 + 0.1 is just over 0.3
    ASSERT_EQ(ratios.size(), 4u);
    EXPECT_EQ(ratios[3], 1.0);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t->paused);
    tick(0.1);
    EXPECT_EQ(ratios.size(), 4u);
}

TEST_F(TweenerTest, ZeroOrNegativeDurationFinishesOnTheNextTick) {
    for (double duration : {0.0, -0.5}) {
        ratios.clear();
        completes = 0;
        Tweener::run(duration, record())->onComplete([this] { ++completes; });
        // Without a positive duration the first tick goes straight to 1, even a tick of 0 seconds.
        tick(0);
        EXPECT_EQ(ratios, std::vector<double>({0, 1})) << duration;
        EXPECT_EQ(completes, 1) << duration;
    }
}

TEST_F(TweenerTest, LargeTickJumpsStraightToOne) {
    Tweener::run(1, record());
    // A tick longer than the whole duration reports 1, not 5.
    tick(5);
    EXPECT_EQ(ratios, std::vector<double>({0, 1}));
}

TEST_F(TweenerTest, StopInsideCallbacks) {
    // In a non-final callback: no completion ever.
    std::shared_ptr<Tweener> t;
    t = Tweener::run(1, [&](double r) {
        ratios.push_back(r);
        // Stopping in the 0.5 call means the second tick, which would bring elapsed time to 1.1 of
        // 1 s, calls nothing, so completion never comes.
        if (r > 0) t->stop();
    });
    t->onComplete([this] { ++completes; });
    tick(0.5);
    tick(0.6);
    EXPECT_EQ(ratios, std::vector<double>({0, 0.5}));
    EXPECT_EQ(completes, 0);

    // In the final callback: completion still comes.
    ratios.clear();
    std::shared_ptr<Tweener> u;
    u = Tweener::run(1, [&](double r) {
        ratios.push_back(r);
        // Stopping inside the call with ratio 1 does not cancel the completion that follows it.
        if (r == 1) u->stop();
    });
    u->onComplete([this] { ++completes; });
    tick(2);
    EXPECT_EQ(ratios, std::vector<double>({0, 1}));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenerTest, RestartWhileRunningKeepsOneSubscription) {
    auto t = Tweener::run(1, record());
    tick(0.5);
    // start on a running tween resets its time and calls 0 again, without a second tick
    // subscription, so the next tick reports 0.25 once and not twice.
    t->start();
    tick(0.25);
    EXPECT_EQ(ratios, std::vector<double>({0, 0.5, 0, 0.25}));
}

TEST_F(TweenerTest, ForceUpdate) {
    auto zero = Tweener::run(0, record());
    // A zero-length tween forced before any tick reports NaN, as 0 elapsed over 0 duration gives;
    // a finished tween forced again repeats 1.
    zero->forceUpdate();
    ASSERT_EQ(ratios.size(), 2u);
    EXPECT_TRUE(std::isnan(ratios[1]));
    zero->stop();

    ratios.clear();
    auto done = Tweener::run(0.1, record());
    tick(0.5);
    done->forceUpdate();
    EXPECT_EQ(ratios, std::vector<double>({0, 1, 1}));
}

TEST_F(TweenerTest, PauseAndResumeDoNotCountPausedTime) {
    auto t = Tweener::run(1, record());
    tick(0.25);
    t->pause();
    // The ten seconds ticked while paused are not counted, so after resume 0.25 + 0.25 gives 0.5.
    tick(10);
    t->resume();
    tick(0.25);
    EXPECT_EQ(ratios, std::vector<double>({0, 0.25, 0.5}));
}

TEST_F(TweenerTest, TweenWithoutCallbackRunsToCompletion) {
    // create neither subscribes nor calls anything until start; a null callback is accepted, and
    // only the completion is observed.
    auto t = Tweener::create(0.1, nullptr);
    t->onComplete([this] { ++completes; });
    t->start();
    t->forceUpdate();
    tick(0.2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenerTest, TweenStartedDuringATickGetsItsFirstRatioNextTick) {
    std::vector<double> second;
    // A tween started from a completion during a tick gets its immediate 0, but it is first ticked
    // on the next tick.
    Tweener::run(0.1, record())->onComplete([&] { Tweener::run(1, [&](double r) { second.push_back(r); }); });
    tick(0.1);
    EXPECT_EQ(second, std::vector<double>({0}));
    tick(0.5);
    EXPECT_EQ(second, std::vector<double>({0, 0.5}));
}

TEST_F(TweenerTest, TweenStoppedDuringATickBeforeItsTurnDoesNothing) {
    std::vector<double> victim;
    auto v = Tweener::run(1, [&](double r) { victim.push_back(r); });
    // Started later, so called first on each tick.
    Tweener::run(1, [&](double r) {
        if (r > 0) v->stop();
    });
    // v keeps only the 0 it got from run, because the other tween stops it before v's turn in this
    // tick.
    tick(0.5);
    EXPECT_EQ(victim, std::vector<double>({0}));
}

TEST_F(TweenerTest, TweenIsHeldByTheTickWhileRunning) {
    std::weak_ptr<Tweener> weak;
    {
        auto t = Tweener::run(0.2, record());
        weak = t;
    }
    EXPECT_FALSE(weak.expired());
    tick(0.3);
    // After the block the tick's subscription is the only owner, and finishing at 0.3 of 0.2 drops
    // it and frees the tween.
    EXPECT_TRUE(weak.expired());
}

class SequenceTest : public testing_support::TickFixture {};

TEST_F(SequenceTest, ChainStartsTheNextTweenInTheTickTheFirstEnds) {
    std::vector<std::pair<char, double>> log;
    int done = 0;
    // add returns a Sequence that starts g in the same tick that f completes, so g's 0 comes right
    // after f's 1 and g's 0.4 s counts from the next tick.
    auto seq = Tweener::run(0.2, [&](double r) {
                   log.emplace_back('f', r);
               })->add(Tweener::create(0.4, [&](double r) { log.emplace_back('g', r); }));
    seq->onComplete([&] { ++done; });
    tick(0.2);
    EXPECT_EQ(log, (std::vector<std::pair<char, double>>{{'f', 0}, {'f', 1}, {'g', 0}}));
    tick(0.2);
    EXPECT_EQ(log.back(), std::make_pair('g', 0.5));
    EXPECT_EQ(done, 0);
    tick(0.2);
    EXPECT_EQ(log.back(), std::make_pair('g', 1.0));
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, EmptySequenceCompletesWhenStarted) {
    // An empty sequence does nothing until start, then completes inside start itself.
    auto seq = Sequence::create();
    int done = 0;
    seq->onComplete([&] { ++done; });
    tick(1);
    EXPECT_EQ(done, 0);
    seq->start();
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, StartDoesNotWaitForTheCurrentProcess) {
    std::vector<double> a, b;
    auto first = Tweener::run(1, [&](double r) { a.push_back(r); });
    auto seq = first->add(Tweener::create(1, [&](double r) { b.push_back(r); }));
    // The first tween is already running, so starting the sequence starts the next process at once
    // while the first keeps going, and both report 0.5 after one tick.
    seq->start();
    tick(0.5);
    EXPECT_EQ(a, std::vector<double>({0, 0.5}));
    EXPECT_EQ(b, std::vector<double>({0, 0.5}));
    tick(0.5);  // let the chain finish so it can be freed
}

TEST_F(SequenceTest, RestartedFinishedProcessAdvancesTheSequenceAgain) {
    int done = 0;
    auto only = Tweener::run(0.1, nullptr);
    auto seq = Sequence::create(only);
    seq->onComplete([&] { ++done; });
    tick(0.1);
    EXPECT_EQ(done, 1);
    // Restarting a member that has finished makes its next completion advance the sequence again,
    // so the sequence completes a second time.
    only->start();
    tick(0.1);
    EXPECT_EQ(done, 2);
}

TEST_F(SequenceTest, ForwardsPauseAndResumeToTheCurrentProcess) {
    std::vector<double> a;
    auto first = Tweener::run(1, [&](double r) { a.push_back(r); });
    auto seq = Sequence::create(first);
    // The pause reaches the current process, first, so the first 0.5 tick is skipped; the last
    // tick lets the tween finish.
    seq->pause();
    tick(0.5);
    seq->resume();
    tick(0.5);
    EXPECT_EQ(a, std::vector<double>({0, 0.5}));
    EXPECT_EQ(seq->curSub(), first);
    tick(0.5);
}

TEST_F(SequenceTest, FinishedChainDoesNotKeepItselfAlive) {
    std::weak_ptr<Sequence> weakSeq;
    std::weak_ptr<Tweener> weakTween;
    {
        auto t = Tweener::run(0.1, nullptr);
        weakTween = t;
        weakSeq = t->add(Tweener::create(0.1, nullptr));
    }
    // Once both tweens end, neither the sequence nor its members hold one another, so both expire.
    EXPECT_FALSE(weakSeq.expired()) << "a running chain is held by the tick";
    tick(0.1);
    tick(0.1);
    EXPECT_TRUE(weakSeq.expired());
    EXPECT_TRUE(weakTween.expired());
}

}  // namespace

namespace {

// A tween can only be made by the class itself, inside a shared_ptr: one on the stack or in a
// field could be called by the tick after it is gone.
static_assert(!std::is_default_constructible_v<Tweener>);
static_assert(!std::is_copy_constructible_v<Tweener>);

// A plain owner whose member functions serve as the bound update and completion callbacks.
struct Animated {
    std::vector<double> ratios;
    int completes = 0;
    void onUpdate(double r) { ratios.push_back(r); }
    void onComplete() { ++completes; }
};

class OwnedTweenTest : public testing_support::TickFixture {};

TEST_F(OwnedTweenTest, OwnerGoneSkipsTheCallbackAndEndsTheTween) {
    std::vector<double> seen;
    std::weak_ptr<Tweener> weakTween;
    {
        auto owner = std::make_shared<Animated>();
        // The tween holds owner weakly; after owner is destroyed the next tick skips the callback
        // and ends the tween, which removes one tick listener and frees the tween.
        auto tween = Tweener::run(1, owner, &Animated::onUpdate);
        tween->onComplete<&Animated::onComplete>(owner);
        weakTween = tween;
        tick(0.25);
        seen = owner->ratios;
    }
    EXPECT_EQ(seen, std::vector<double>({0, 0.25}));
    std::size_t listeners = torvane::utils::Updater::get_tick().size();
    tick(0.25);  // must not touch the freed owner
    EXPECT_EQ(torvane::utils::Updater::get_tick().size(), listeners - 1) << "the orphaned tween ends";
    EXPECT_TRUE(weakTween.expired());
}

TEST_F(OwnedTweenTest, BoundTweenDoesNotKeepItsOwnerAlive) {
    std::weak_ptr<Animated> weakOwner;
    {
        auto owner = std::make_shared<Animated>();
        weakOwner = owner;
        // Lambdas that take the owner by reference are also bound weakly, so the owner dies at the
        // end of the block; the following tick(2) runs the orphaned tween out.
        Tweener::run(1, owner, [](Animated& a, double r) {
            a.onUpdate(r);
        })->onComplete(owner, [](Animated& a) { a.onComplete(); });
    }
    EXPECT_TRUE(weakOwner.expired());
    tick(2);
}

TEST_F(OwnedTweenTest, LiveOwnerGetsEveryRatioAndTheCompletion) {
    auto owner = std::make_shared<Animated>();
    // Both tweens call onUpdate on the same owner each tick, so every ratio appears twice, and
    // each tween completes on its own.
    Tweener::run(0.5, owner, &Animated::onUpdate)->onComplete<&Animated::onComplete>(owner);
    Tweener::run(0.5, owner, &Animated::onUpdate)->onComplete<&Animated::onComplete>(owner);
    tick(0.25);
    tick(0.25);
    EXPECT_EQ(owner->ratios, std::vector<double>({0, 0, 0.5, 0.5, 1, 1}));
    EXPECT_EQ(owner->completes, 2) << "each tween has its own completion signal";
}

}  // namespace
