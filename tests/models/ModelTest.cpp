/*
 * Tests the base model's observation step, its run and start loop, its state resets and its debug
 * run in time slices. GridModel lets each test set a cell's allowed patterns and boundary by hand,
 * while propagation only counts its calls, so every random value a case scripts through
 * ScopedRandom maps to one visible decision. The observe cases pin down the rules. Cells are
 * scanned x outer, y inner, and boundary cells are skipped. Every other cell draws once, and an
 * empty cell fails before its draw. The lowest-entropy open cell is then decided by one more draw
 * against the running weights.
 */
#include "models/Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <regex>

#include "support/LogCapture.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"

namespace torvane::vael::models {
namespace {

using testing_support::ScopedRandom;

// A model whose patterns, cells and unobserved positions are set by hand; propagation does nothing.
class GridModel : public Model {
public:
    // setWeights makes one pattern per weight, so T equals weights.size().
    GridModel(std::int32_t width, std::int32_t height, std::vector<double> weights) : Model(width, height) {
        setWeights(std::move(weights));
    }
    void allow(std::int32_t x, std::int32_t y, const std::set<std::int32_t>& patterns) {
        // Overwrites every bit of the cell, so patterns left out of the set are removed; an empty
        // set leaves the cell with nothing allowed.
        for (std::int32_t t = 0; t < T(); ++t) setWave(x, y, t, patterns.count(t) != 0);
    }
    [[nodiscard]] std::set<std::int32_t> allowed(std::int32_t x, std::int32_t y) const {
        std::set<std::int32_t> result;
        for (std::int32_t t = 0; t < T(); ++t) {
            if (wave(x, y, t)) result.insert(t);
        }
        return result;
    }
    // Cells listed in boundary are skipped by the observation scan: they draw nothing and never
    // cause a failure.
    bool onBoundary(std::int32_t x, std::int32_t y) override { return boundary.count({x, y}) != 0; }
    // Counts calls only; the wave stays exactly as the test set it.
    bool propagate() override {
        ++propagations;
        return false;
    }
    void clear() override {
        ++clears;
        Model::clear();
    }

    std::set<std::pair<std::int32_t, std::int32_t>> boundary;
    int propagations = 0;
    int clears = 0;
};

using Cells = std::vector<std::set<std::int32_t>>;  // x outer, y inner

// cells and after list cells x outer, y inner, matching the fill loop; draws must be consumed in
// full.
struct ObserveCase {
    std::string name;
    std::int32_t width;
    std::int32_t height;
    std::vector<double> weights;
    Cells cells;
    std::set<std::pair<std::int32_t, std::int32_t>> boundary;
    std::vector<double> draws;  // exactly what the step must draw
    Result result;
    Cells after;  // the wave afterwards
};

// Choice example: weights (1, 2, 1), all allowed, give running weights 1, 3, 4. A draw of 0.3 sets
// the threshold at 1.2, and pattern 1 is the first to reach it; a draw of 0.25 gives 1.0, which
// pattern 0 already reaches.
TEST(ModelObserve, DrawsOncePerVisitedCellAndOnceForTheChoice) {
    const std::vector<ObserveCase> cases = {
        {"every cell decided: one draw per cell, no choice", 2, 2, {1, 1},
         {{0}, {1}, {1}, {0}}, {}, {0.5, 0.5, 0.5, 0.5}, Result::SUCCESS, {{0}, {1}, {1}, {0}}},
        {"an empty cell stops the scan before its own draw", 2, 2, {1, 1},
         {{0, 1}, {1}, {}, {0, 1}}, {}, {0.5, 0.5}, Result::FAILURE, {{0, 1}, {1}, {}, {0, 1}}},
        {"an empty cell on the boundary is never looked at", 2, 2, {1, 1},
         {{0}, {1}, {1}, {}}, {{1, 1}}, {0.5, 0.5, 0.5}, Result::SUCCESS, {{0}, {1}, {1}, {}}},
        {"boundary cells draw nothing", 1, 3, {1, 1},
         {{0, 1}, {0, 1}, {0, 1}}, {{0, 0}, {0, 2}}, {0.5, 0.99}, Result::IN_PROGRESS, {{0, 1}, {1}, {0, 1}}},
        {"one pattern: everything decided at once", 2, 1, {3}, {{0}, {0}}, {}, {0.1, 0.1}, Result::SUCCESS,
         {{0}, {0}}},
        {"a choice of 0 takes the first allowed pattern", 1, 1, {1, 1, 1}, {{1, 2}}, {}, {0.5, 0.0},
         Result::IN_PROGRESS, {{1}}},
        {"the choice follows the running weights (1, 3, 4) at 0.3 x 4", 1, 1, {1, 2, 1}, {{0, 1, 2}}, {},
         {0.5, 0.3}, Result::IN_PROGRESS, {{1}}},
        {"a running weight equal to the threshold is taken", 1, 1, {1, 2, 1}, {{0, 1, 2}}, {}, {0.5, 0.25},
         Result::IN_PROGRESS, {{0}}},
        {"the last allowed pattern near the top of the range", 1, 1, {1, 2, 1, 5}, {{0, 1, 2}}, {},
         {0.5, 0.999}, Result::IN_PROGRESS, {{2}}},
        {"equal noisy values: the cell met first wins", 1, 2, {1, 1}, {{0, 1}, {0, 1}}, {}, {0.3, 0.3, 0.9},
         Result::IN_PROGRESS, {{1}, {0, 1}}},
        {"smaller noise wins between equal entropies", 1, 2, {1, 1}, {{0, 1}, {0, 1}}, {}, {0.3, 0.2, 0.9},
         Result::IN_PROGRESS, {{0, 1}, {1}}},
        {"x runs outer: (1, 0) comes after (0, 1)", 2, 2, {1, 1}, {{0}, {0, 1}, {0, 1}, {0}}, {},
         {0.5, 0.5, 0.5, 0.5, 0.0}, Result::IN_PROGRESS, {{0}, {0}, {0, 1}, {0}}},
        // Weights (100, 1, 1): fully open, the weighted entropy would be 0.11, below ln 2 of the
        // two-pattern cell; with ln T = 1.10 the two-pattern cell is the one observed.
        {"a fully open cell counts ln T, not its weighted entropy", 1, 2, {100, 1, 1}, {{0, 1, 2}, {1, 2}}, {},
         {0.5, 0.5, 0.0}, Result::IN_PROGRESS, {{0, 1, 2}, {1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel model(c.width, c.height, c.weights);
        model.boundary = c.boundary;
        std::size_t i = 0;
        for (std::int32_t x = 0; x < c.width; ++x) {
            for (std::int32_t y = 0; y < c.height; ++y) model.allow(x, y, c.cells[i++]);
        }
        ScopedRandom random(c.draws);
        EXPECT_EQ(model.observe(), c.result);
        // Nothing left over: observe took exactly as many values as the case scripts.
        EXPECT_EQ(random->left(), 0u);
        i = 0;
        for (std::int32_t x = 0; x < c.width; ++x) {
            for (std::int32_t y = 0; y < c.height; ++y) EXPECT_EQ(model.allowed(x, y), c.after[i++]) << x << "," << y;
        }
        // wasObserved is set by a SUCCESS only, never by IN_PROGRESS or FAILURE.
        EXPECT_EQ(model.wasObserved(), c.result == Result::SUCCESS);
    }
}

// In the first observe, (0, 0) allows {0, 2} with weights 1 and 1, so the choice 0.9 sets the
// threshold at 1.8 and running weights 1, 2 pick pattern 2; the already decided (1, 0) is not
// marked. The second observe finds both cells decided.
TEST(ModelObserve, ADecidedCellIsMarkedChangedAndSuccessFillsObserved) {
    GridModel model(2, 1, {1, 1, 1});
    model.allow(0, 0, {0, 2});
    model.allow(1, 0, {1});
    {
        ScopedRandom random({0.5, 0.5, 0.9});
        ASSERT_EQ(model.observe(), Result::IN_PROGRESS);
    }
    EXPECT_TRUE(model.changes(0, 0));
    EXPECT_FALSE(model.changes(1, 0));
    {
        ScopedRandom random({0.5, 0.5});
        ASSERT_EQ(model.observe(), Result::SUCCESS);
    }
    EXPECT_EQ(model.observed(0, 0), 2);
    EXPECT_EQ(model.observed(1, 0), 1);
}

// With no patterns, every cell is empty, so the first cell fails before drawing; the empty script
// shows that no draw is made.
TEST(ModelObserve, NoPatternsAtAllFailsAtTheFirstCell) {
    Model model(3, 3);
    ScopedRandom random({});
    EXPECT_EQ(model.T(), 0);
    EXPECT_EQ(model.observe(), Result::FAILURE);
}

// The scan draws once for (0, 0), then meets the empty (0, 1) and fails; run returns false without
// choosing, propagating or narrowing any cell.
TEST(ModelRun, AContradictionStopsWithoutTouchingTheWave) {
    GridModel model(1, 3, {1, 1});
    model.allow(0, 0, {0, 1});
    model.allow(0, 1, {});
    model.allow(0, 2, {0, 1});
    ScopedRandom random({0.5});
    EXPECT_FALSE(model.run());
    EXPECT_EQ(random->left(), 0u);
    EXPECT_EQ(model.allowed(0, 0), (std::set<std::int32_t>{0, 1}));
    EXPECT_EQ(model.allowed(0, 2), (std::set<std::int32_t>{0, 1}));
    EXPECT_EQ(model.propagations, 0);
}

TEST(ModelRun, StartClearsThenObservesAndPropagatesUntilSolved) {
    GridModel model(1, 2, {1, 3});
    // Observation 1: two draws for the scan, one choice (0.0 -> pattern 0) at (0, 0).
    // Observation 2: the scan, choice 0.9 -> pattern 1 at (0, 1). Observation 3: the scan only.
    ScopedRandom random({0.5, 0.5, 0.0, 0.5, 0.5, 0.9, 0.5, 0.5});
    // start clears once, then alternates observe and propagate; propagate follows the two
    // observations that decided a cell, but not the final successful scan.
    EXPECT_TRUE(model.start());
    EXPECT_EQ(random->left(), 0u);
    EXPECT_EQ(model.clears, 1);
    EXPECT_EQ(model.propagations, 2);
    EXPECT_EQ(model.observed(0, 0), 0);
    EXPECT_EQ(model.observed(0, 1), 1);
    // logT is ln T for T = 2, and logProb holds the log of each raw weight (ln 3 for the weight
    // 3), not of a normalised probability.
    EXPECT_DOUBLE_EQ(model.logT(), std::log(2.0));
    EXPECT_DOUBLE_EQ(model.logProb()[1], std::log(3.0));
}

TEST(ModelState, ClearAllowsEverythingAndFlagsNothing) {
    GridModel model(2, 2, {1, 1, 1});
    model.allow(1, 1, {});
    EXPECT_EQ(model.allowedCount(1, 1), 0);
    // The qualified call skips GridModel's counting override and runs the base reset directly.
    model.Model::clear();
    for (std::int32_t x = 0; x < 2; ++x) {
        for (std::int32_t y = 0; y < 2; ++y) {
            EXPECT_EQ(model.allowedCount(x, y), 3);
            EXPECT_FALSE(model.changes(x, y));
        }
    }
}

// buildObserved takes a cell's first allowed pattern ({1, 2} gives 1) and keeps the previous value
// where nothing is allowed.
TEST(ModelState, BuildObservedKeepsTheOldValueOfAnEmptyCell) {
    GridModel model(2, 1, {1, 1, 1});
    model.allow(0, 0, {2});
    model.allow(1, 0, {1, 2});
    model.buildObserved();
    EXPECT_EQ(model.observed(0, 0), 2);
    EXPECT_EQ(model.observed(1, 0), 1);
    model.allow(0, 0, {});
    model.buildObserved();
    EXPECT_EQ(model.observed(0, 0), 2);
}

// 130 patterns is more than 64, so the allowed flags cannot fit one 64-bit word; patterns 64, 127
// and 129 all lie past the first 64.
TEST(ModelState, ManyPatternsSpanSeveralWords) {
    std::vector<double> weights(130, 1.0);
    weights[129] = 5;
    GridModel model(1, 2, weights);
    model.allow(0, 0, {64, 129});
    model.allow(0, 1, {127});
    // Running weights over the allowed (1, 6): a choice of 0.5 x 6 = 3 passes pattern 64.
    ScopedRandom random({0.5, 0.5, 0.5});
    ASSERT_EQ(model.observe(), Result::IN_PROGRESS);
    EXPECT_EQ(model.allowed(0, 0), (std::set<std::int32_t>{129}));
    model.buildObserved();
    EXPECT_EQ(model.observed(0, 0), 129);
    EXPECT_EQ(model.observed(0, 1), 127);
}

// Negative or oversized grids throw invalid_argument at construction; the cell accessors throw
// out_of_range, here for one column past a 2-wide grid and one row above the top.
TEST(ModelState, BadSizesAndCellsAreRefused) {
    EXPECT_THROW(Model(-1, 3), std::invalid_argument);
    EXPECT_THROW(Model(70000, 70000), std::invalid_argument);
    Model model(2, 2);
    EXPECT_THROW((void)model.observed(2, 0), std::out_of_range);
    EXPECT_THROW((void)model.changes(0, -1), std::out_of_range);
}

// Every observation takes 30 ms of the manual clock, so a 100 ms slice holds four of them.
class SlowModel : public GridModel {
public:
    SlowModel(std::int32_t height, std::shared_ptr<platform::ManualClock> clock_)
        : GridModel(1, height, {1, 1}), clock(std::move(clock_)) {}
    // The manual clock moves only here, by 30 ms per observation, so the debug run's slices are
    // measured in observations.
    Result observe() override {
        const Result result = GridModel::observe();
        clock->now += 30;
        return result;
    }
    // Empties (0, 0) right after every clear, so the first observation of a run fails.
    void clear() override {
        GridModel::clear();
        if (contradiction) allow(0, 0, {});
    }
    std::shared_ptr<platform::ManualClock> clock;
    bool contradiction = false;
};

class ModelDebugRun : public testing_support::TickFixture {
protected:
    testing_support::LogCapture log;
    testing_support::SeededRandom random{17};
    // A report line names the source file Model.cpp, a line number and the result.
    const std::regex success{R"(Model\.cpp:[0-9]+: Result\.SUCCESS)"};
};

TEST_F(ModelDebugRun, SolvesInSlicesOfAHundredMillisecondsThenReportsOnceASecond) {
    auto model = std::make_shared<SlowModel>(6, clock);
    int callbacks = 0;
    // Each observation adds 30 ms, so the 100 ms slice ends after the fourth (30, 60, 90, 120 ms
    // past its start). Four cells are decided before runDebug returns true and calls back once,
    // with nothing logged yet.
    EXPECT_TRUE(model->runDebug([&] { ++callbacks; }));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(log.lines.empty());
    int decided = 0;
    for (std::int32_t y = 0; y < 6; ++y) decided += model->allowedCount(0, y) == 1 ? 1 : 0;
    EXPECT_EQ(decided, 4);

    tick(0.016);  // the last two cells and the final scan
    EXPECT_EQ(callbacks, 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(log.lines[0], success)) << log.lines[0];

    // After success, the model calls back once per second: half a second adds nothing, and the
    // full second adds a callback and another SUCCESS line.
    tick(0.5);
    EXPECT_EQ(callbacks, 2);
    tick(0.5);
    EXPECT_EQ(callbacks, 3);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(log.lines[1], success)) << log.lines[1];

    // The pending step holds the model.
    std::weak_ptr<SlowModel> held = model;
    // With the test's pointer dropped, the scheduled step still calls back and keeps the model
    // alive, so it holds a strong reference.
    model.reset();
    tick(1);
    EXPECT_EQ(callbacks, 4);
    EXPECT_FALSE(held.expired());
}

TEST_F(ModelDebugRun, AContradictionIsReportedWithItsResult) {
    auto model = std::make_shared<SlowModel>(3, clock);
    model->contradiction = true;
    int callbacks = 0;
    // The contradiction fails the first observation of the first slice, giving one callback and a
    // FAILURE line.
    model->runDebug([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(log.lines[0], std::regex(R"(Model\.cpp:[0-9]+: Result\.FAILURE)"))) << log.lines[0];
}

TEST_F(ModelDebugRun, NeedsAModelOwnedBySharedPointer) {
    SlowModel model(2, clock);
    // A model not owned by a shared_ptr cannot be scheduled, so runDebug throws logic_error.
    EXPECT_THROW(model.runDebug({}), std::logic_error);
}

}  // namespace
}  // namespace torvane::vael::models
