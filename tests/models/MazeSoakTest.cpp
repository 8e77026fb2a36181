// Long seeded runs of the maze generator: its properties over many levels and steps, and the
// proof that the game's fast implementation draws and decides exactly like the literal one.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "models/LiteralMaze.h"
#include "models/OverlappingModel.h"
#include "models/Samples.h"
#include "models/ShiftingModel.h"
#include "support/LogCapture.h"
#include "support/ScriptedRandom.h"

namespace torvane::vael::models {
namespace {

using testing_support::LogCapture;
using testing_support::pictureFromRows;
using testing_support::ScopedCountingRandom;
using testing_support::ScopedSamples;
using Grid = std::vector<std::vector<std::int32_t>>;

// Sanitizer builds run the same checks over fewer levels.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SCALE = 4;
#else
// SCALE divides the level and run counts below, so an address-sanitized build runs 160 / 4 = 40
// soak levels; step counts are not scaled.
constexpr int SCALE = 1;
#endif

// Seeds and walking directions come from here, never from the generator's source.
std::uint64_t mix(std::uint64_t x) {
    // A deterministic 64-bit scramble (an add, two xor-shift-and-multiply rounds, then a final
    // xor-shift). Neighbouring inputs such as levels 0, 1, 2 give unrelated seeds, and equal
    // inputs always give equal outputs, so every run repeats.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

struct Step {
    std::int32_t dx, dy;
};
// The order is part of the walk: a boxed-in hero takes STEPS[walker % 4], so reordering this list
// changes every later step of a seeded run.
constexpr Step STEPS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// A step the hero may take (onto floor), picked at random; any step when boxed in.
Step pickStep(const Grid& values, std::uint64_t& walker) {
    // values is indexed [row][column] with the hero at (5, 5), so the cell a step lands on is
    // values[5 + dy][5 + dx]; floor is 1.
    std::vector<Step> open;
    for (Step s : STEPS) {
        if (values[static_cast<std::size_t>(5 + s.dy)][static_cast<std::size_t>(5 + s.dx)] == 1) open.push_back(s);
    }
    // The walker advances exactly once per call, whether or not a step is open, so the walk
    // depends only on the seed and the grids seen.
    walker = mix(walker);
    if (open.empty()) return STEPS[walker % 4];
    return open[walker % open.size()];
}

// The maze scrolls the other way than the hero steps.
template <class M>
void scroll(M& model, Step s) {
    // Exactly one branch fires per step. A step right (dx = 1) moves the maze content left, so the
    // cell that was right of the hero ends up under it.
    if (s.dx == 1) model.shiftLeft();
    if (s.dx == -1) model.shiftRight();
    if (s.dy == 1) model.shiftUp();
    if (s.dy == -1) model.shiftDown();
}

// The game's shifting model with view 3, plus a way to strip every pattern from one cell, matching
// what the differential test does to the literal model's wave directly.
class FastMaze : public ShiftingModel {
public:
    FastMaze() : ShiftingModel(3) {}
    void emptyCell(std::int32_t x, std::int32_t y) {
        for (std::int32_t t = 0; t < T(); ++t) setWave(x, y, t, false);
    }
};

// Compares the pattern count, the observed flag, each cell's observed pattern, change flag and
// wave bits, and then the value grids. An ASSERT here returns only from this helper.
void expectSameState(OverlappingModel& fast, literal::OverlappingModel& slow, const std::string& where) {
    ASSERT_EQ(fast.T(), slow.T) << where;
    ASSERT_EQ(fast.wasObserved(), slow.wasObserved) << where;
    for (std::int32_t x = 0; x < fast.width(); ++x) {
        for (std::int32_t y = 0; y < fast.height(); ++y) {
            const auto sx = static_cast<std::size_t>(x), sy = static_cast<std::size_t>(y);
            ASSERT_EQ(fast.observed(x, y), slow.observed[sx][sy]) << where << " at " << x << "," << y;
            ASSERT_EQ(fast.changes(x, y), static_cast<bool>(slow.changes[sx][sy])) << where;
            for (std::int32_t t = 0; t < fast.T(); ++t) {
                ASSERT_EQ(fast.wave(x, y, t), static_cast<bool>(slow.wave[sx][sy][static_cast<std::size_t>(t)]))
                    << where << " at " << x << "," << y << " pattern " << t;
            }
        }
    }
    ASSERT_EQ(fast.getValues(), slow.getValues()) << where;
}

// Each level starts afresh and the hero walks. Every scroll must log nothing and put the
// stepped-onto cell under the hero. The inner 7 x 7 must be kept, shifted, with only 0 and 1
// values and only learnt 2 x 2 windows.
TEST(MazeSoak, ManyLevelsAndStepsKeepFloorUnderTheHeroAndTheViewUnchanged) {
    ScopedSamples samples("maze", testing_support::shippedMaze());
    testing_support::SeededRandom random(20261214);
    ShiftingModel model(3);
    // A pattern is four values row by row (top left, top right, bottom left, bottom right), the
    // order in which the windows below are built.
    const std::set<std::vector<std::int32_t>> learnt(model.patterns().begin(), model.patterns().end());
    std::uint64_t walker = 99;
    const int levels = 160 / SCALE, steps = 80;
    for (int level = 0; level < levels; ++level) {
        ASSERT_TRUE(model.start()) << level;
        ASSERT_EQ(model.getValues()[5][5], 1) << level;
        for (int step = 0; step < steps; ++step) {
            // Copied, because the grid read after the scroll is a reference into the same model.
            const Grid before = model.getValues();
            const Step s = pickStep(before, walker);
            LogCapture log;
            scroll(model, s);
            const Grid& after = model.getValues();
            ASSERT_TRUE(log.lines.empty()) << "level " << level << " step " << step;
            // Example: a step right (dx = 1, dy = 0) requires after[5][5] == before[5][6].
            ASSERT_EQ(after[5][5], before[static_cast<std::size_t>(5 + s.dy)][static_cast<std::size_t>(5 + s.dx)]);
            for (std::size_t y = 0; y < 11; ++y) {
                for (std::size_t x = 0; x < 11; ++x) {
                    ASSERT_TRUE(after[y][x] == 0 || after[y][x] == 1);
                    // Only rows and columns 2 to 8 must survive a shift, while the two outer rings
                    // may be regenerated. For dy = -1 the size_t cast wraps and the unsigned sum
                    // wraps back, giving y - 1.
                    if (x >= 2 && x <= 8 && y >= 2 && y <= 8) {
                        ASSERT_EQ(after[y][x], before[y + static_cast<std::size_t>(s.dy)][x + static_cast<std::size_t>(s.dx)])
                            << "level " << level << " step " << step;
                    }
                    if (x < 10 && y < 10) {
                        ASSERT_EQ(learnt.count({after[y][x], after[y][x + 1], after[y + 1][x], after[y + 1][x + 1]}), 1u);
                    }
                }
            }
        }
    }
}

// Each step runs on both models from the same seed. They must take equal numbers of random draws,
// the game's model must log one line per failure the literal one counts, and their whole state
// must then match.
TEST(MazeDifferential, TheGamesMazeDrawsAndDecidesExactlyLikeTheLiteralOne) {
    ScopedSamples samples("maze", testing_support::shippedMaze());
    FastMaze fast;
    literal::ShiftingModel slow(3);
    std::uint64_t walker = 7;
    std::size_t totalDraws = 0;
    int failures = 0;
    // The fast action runs under log capture and a counting random source. The slow one then
    // restarts a counting source from the same seed, so any difference in draws shows up as
    // unequal counts.
    auto compareStep = [&](auto&& onFast, auto&& onSlow, std::uint64_t seed, const std::string& where) {
        std::size_t fastDraws = 0, slowDraws = 0;
        std::size_t lines = 0;
        {
            LogCapture log;
            ScopedCountingRandom random(seed);
            onFast();
            fastDraws = random.drawn();
            lines = log.lines.size();
        }
        // The literal counter grows when an attempt writes failure; reading it first lets the
        // difference count only this step's failures.
        const int slowFailuresBefore = slow.failures;
        {
            ScopedCountingRandom random(seed);
            onSlow();
            slowDraws = random.drawn();
        }
        ASSERT_EQ(fastDraws, slowDraws) << where;
        ASSERT_EQ(lines, static_cast<std::size_t>(slow.failures - slowFailuresBefore)) << where;
        failures += slow.failures - slowFailuresBefore;
        totalDraws += fastDraws;
        expectSameState(fast, slow, where);
    };

    // A shift before any start, as the first thing the model ever does.
    compareStep([&] { fast.shiftUp(); }, [&] { slow.shiftUp(); }, 1, "shift before start");

    const int levels = 32 / SCALE, steps = 40;
    for (int level = 0; level < levels; ++level) {
        const std::string name = "level " + std::to_string(level);
        bool fastStarted = false, slowStarted = false;
        compareStep([&] { fastStarted = fast.start(); }, [&] { slowStarted = slow.start(); }, mix(level), name);
        ASSERT_EQ(fastStarted, slowStarted);
        for (int step = 0; step < steps; ++step) {
            const std::string where = name + " step " + std::to_string(step);
            // The walk follows the fast grid; after each compared step both grids are equal, so
            // either would give the same walk.
            const Step s = pickStep(fast.getValues(), walker);
            // Now and then a kept cell loses every pattern, so the ring cannot be solved.
            if (step == 5 && level % 4 == 1) {
                fast.emptyCell(3, 4);
                slow.wave[3][4].assign(static_cast<std::size_t>(slow.T), false);
            }
            compareStep([&] { scroll(fast, s); }, [&] { scroll(slow, s); }, mix(level * 1000 + step), where);
            // ASSERT failures inside compareStep return only from the lambda, so the test stops
            // here rather than compare diverged models.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
    // More than 1000 draws per compared step on average shows that real solving took place, not an
    // idle model.
    EXPECT_GT(totalDraws, static_cast<std::size_t>(levels * steps * 1000));
    // (levels + 2) / 4 counts the levels below levels with level % 4 == 1: 32 levels give 1, 5,
    // ..., 29, which is 34 / 4 = 8. One further failure is expected on top of these.
    EXPECT_EQ(failures, (levels + 2) / 4 + 1);
}

// Whole solves with other samples and settings: each run starts both models from one seed and
// requires the same result, draw count and state.
TEST(MazeDifferential, OtherSamplesAndSettingsSolveExactlyLikeTheLiteralModel) {
    struct Case {
        std::string name;
        std::vector<std::string> rows;
        std::int32_t N, width, height;
        bool periodicInput, periodicOutput;
        std::int32_t symmetry, ground;
    };
    const std::vector<Case> cases = {
        {"shipped maze, wrapping output", testing_support::shippedMazeRows(), 2, 12, 9, true, true, 8, 0},
        {"three colours, more than 64 patterns", {"#.o#.o", "..o##o", "o#..o.", "#oo.#."}, 2, 10, 10, true, false, 8, 0},
        {"3 x 3 patterns from a sample that does not wrap",
         {"#..#..#.", ".##.#...", "#...#.##", "..#..#..", ".#.##..#", "#..#..#."}, 3, 12, 12, false, false, 4, 0},
        {"with ground", {"....", "....", "#..#", "####"}, 2, 9, 7, true, false, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSamples samples("sample", pictureFromRows(c.rows));
        OverlappingModel fast("sample", c.N, c.width, c.height, c.periodicInput, c.periodicOutput, c.symmetry, c.ground);
        literal::OverlappingModel slow("sample", c.N, c.width, c.height, c.periodicInput, c.periodicOutput, c.symmetry,
                                       c.ground);
        int solved = 0;
        const int runs = 24 / SCALE;
        for (int run = 0; run < runs; ++run) {
            bool fastResult = false, slowResult = false;
            std::size_t fastDraws = 0, slowDraws = 0;
            {
                ScopedCountingRandom random(mix(static_cast<std::uint64_t>(run) + 500));
                fastResult = fast.start();
                fastDraws = random.drawn();
            }
            {
                ScopedCountingRandom random(mix(static_cast<std::uint64_t>(run) + 500));
                slowResult = slow.start();
                slowDraws = random.drawn();
            }
            ASSERT_EQ(fastResult, slowResult) << run;
            ASSERT_EQ(fastDraws, slowDraws) << run;
            expectSameState(fast, slow, "run " + std::to_string(run));
            if (::testing::Test::HasFatalFailure()) return;
            solved += fastResult ? 1 : 0;
        }
        // At least one solved run, so the comparison also covered a finished solution and not only
        // failures.
        EXPECT_GT(solved, 0);
    }
}

}  // namespace
}  // namespace torvane::vael::models
