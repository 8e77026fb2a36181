/*
 * Tests a scrolling maze model that keeps an 11 x 11 grid of cells around the hero for a view of
 * 3: building it from the "maze" sample, a fresh start, clear, ring, the four shifts, and remaking
 * the maze when keeping part of it fails. The fixture installs the shipped maze under "maze" for
 * each test, and seeded random sources make each run repeat exactly. ProbeModel adds helpers to
 * empty a cell, snapshot the wave and check that the maze is solved. A shift table pairs each
 * shift with the offset its view cells read from, so one loop checks all four directions.
 */
#include "models/ShiftingModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "models/Samples.h"
#include "support/LogCapture.h"
#include "support/ScriptedRandom.h"

namespace torvane::vael::models {
namespace {

using testing_support::LogCapture;
using testing_support::pictureFromRows;
using testing_support::ScopedSamples;
using testing_support::SeededRandom;
using Grid = std::vector<std::vector<std::int32_t>>;

class ProbeModel : public ShiftingModel {
public:
    using ShiftingModel::ShiftingModel;
    // Disallows every pattern at the cell, leaving it no choice, so the next attempt to keep that
    // cell fails.
    void emptyCell(std::int32_t x, std::int32_t y) {
        for (std::int32_t t = 0; t < T(); ++t) setWave(x, y, t, false);
    }
    // Allowed patterns per position as bit strings, [x][y].
    [[nodiscard]] std::vector<std::vector<std::string>> waveSnapshot() const {
        // Indexed [x][y], the other way round from getValues, which at() reads as [y][x].
        std::vector<std::vector<std::string>> result(static_cast<std::size_t>(width()));
        for (std::int32_t x = 0; x < width(); ++x) {
            for (std::int32_t y = 0; y < height(); ++y) {
                std::string bits;
                for (std::int32_t t = 0; t < T(); ++t) bits += wave(x, y, t) ? '1' : '0';
                result[static_cast<std::size_t>(x)].push_back(bits);
            }
        }
        return result;
    }
    [[nodiscard]] bool solved() {
        for (std::int32_t x = 0; x < width(); ++x) {
            for (std::int32_t y = 0; y < height(); ++y) {
                // Cells where onBoundary is true may keep several patterns; every other cell must
                // be down to exactly one.
                if (!onBoundary(x, y) && allowedCount(x, y) != 1) return false;
            }
        }
        return wasObserved();
    }
};

class ShiftingModelTest : public ::testing::Test {
protected:
    // Built before each test body and alive through it, so any ShiftingModel made in the test
    // finds "maze".
    ScopedSamples samples{"maze", testing_support::shippedMaze()};
};

struct Shift {
    std::string name;
    std::function<void(ShiftingModel&)> apply;
    // For shiftLeft, readX is 1: after the shift, view cell (2, y) shows what (3, y) showed
    // before.
    std::int32_t readX;  // the view cell (x, y) afterwards shows what (x + readX, y + readY) showed
    std::int32_t readY;
};

const std::vector<Shift>& shifts() {
    // Built once on first call and shared by every test.
    static const std::vector<Shift> all = {
        {"shiftLeft", [](ShiftingModel& m) { m.shiftLeft(); }, 1, 0},
        {"shiftRight", [](ShiftingModel& m) { m.shiftRight(); }, -1, 0},
        {"shiftUp", [](ShiftingModel& m) { m.shiftUp(); }, 0, 1},
        {"shiftDown", [](ShiftingModel& m) { m.shiftDown(); }, 0, -1},
    };
    return all;
}

std::int32_t at(const Grid& grid, std::int32_t x, std::int32_t y) {
    return grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// For a view of 3 the visible part is 7 x 7; a ring of 2 on each side makes 7 + 4 = 11. For a view
// of 1 it is 3 + 4 = 7.
TEST_F(ShiftingModelTest, IsAnElevenCellSquareAroundTheHeroForAViewOfThree) {
    ShiftingModel model(3);
    EXPECT_EQ(model.width(), 11);
    EXPECT_EQ(model.height(), 11);
    EXPECT_EQ(model.N(), 2);
    EXPECT_EQ(model.ringSize(), 2);
    EXPECT_FALSE(model.periodic());
    EXPECT_EQ(model.ground(), 0);
    EXPECT_EQ(model.T(), 12);
    EXPECT_EQ(model.palette(), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    EXPECT_EQ(ShiftingModel(1).width(), 7);
}

// A plain TEST with no fixture, so no sample is installed until a case adds one.
TEST(ShiftingModelSample, AnUnusableSampleStopsConstructionWithAnErrorNamingIt) {
    LogCapture log;
    struct Case {
        std::string name;
        std::shared_ptr<platform::PixelBuffer> picture;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr},
        {"empty", std::make_shared<platform::PixelBuffer>(0, 3)},
        {"one colour", pictureFromRows({"##", "##"})},
        {"three colours", pictureFromRows({"#.o#", ".#.o", "o..#", "#o#."})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSamples samples;
        // The "missing" case adds nothing, so the library has no "maze" at all.
        if (c.picture) samples.add("maze", c.picture);
        try {
            ShiftingModel model(3);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"maze\""), std::string::npos) << e.what();
        }
    }
}

TEST_F(ShiftingModelTest, EveryFreshMazeHasFloorUnderTheHero) {
    ShiftingModel model(3);
    // One model, restarted 300 times; (5, 5) is the centre of the 11 x 11 grid, and 1 is the
    // floor's index in the palette.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SeededRandom random(seed);
        ASSERT_TRUE(model.start()) << seed;
        ASSERT_EQ(at(model.getValues(), 5, 5), 1) << seed;
    }
}

TEST_F(ShiftingModelTest, ClearLeavesOnlyFloorPatternsAtTheHerosCell) {
    ProbeModel model(3);
    model.clear();
    for (std::int32_t t = 0; t < model.T(); ++t) {
        // At the hero's cell, a pattern stays allowed exactly when its first entry is 1; 6 of the
        // 12 patterns qualify.
        EXPECT_EQ(model.wave(5, 5, t), model.patterns()[static_cast<std::size_t>(t)][0] == 1) << t;
    }
    EXPECT_EQ(model.allowedCount(5, 5), 6);
    for (std::int32_t x = 0; x < 11; ++x) {
        for (std::int32_t y = 0; y < 11; ++y) EXPECT_FALSE(model.changes(x, y));
    }
}

TEST_F(ShiftingModelTest, EachShiftKeepsTheSevenBySevenViewAndItsPatterns) {
    for (const auto& shift : shifts()) {
        for (std::uint64_t seed = 1; seed <= 15; ++seed) {
            SCOPED_TRACE(shift.name + " seed " + std::to_string(seed));
            SeededRandom random(seed);
            ProbeModel model(3);
            ASSERT_TRUE(model.start());
            // Six shifts in a row on the same model, each checked against the state just before
            // it.
            for (int step = 0; step < 6; ++step) {
                const Grid before = model.getValues();
                const auto waveBefore = model.waveSnapshot();
                // Captured afresh for each step; an empty log means the shift kept its part of the
                // maze without failing.
                LogCapture log;
                shift.apply(model);
                ASSERT_TRUE(log.lines.empty());
                ASSERT_TRUE(model.solved());
                const Grid& after = model.getValues();
                // Rows and columns 2 through 8 are the 7 x 7 view; the ring cells outside it are
                // regenerated and not compared.
                for (std::int32_t y = 2; y <= 8; ++y) {
                    for (std::int32_t x = 2; x <= 8; ++x) {
                        ASSERT_EQ(at(after, x, y), at(before, x + shift.readX, y + shift.readY)) << x << "," << y;
                    }
                }
                const auto waveAfter = model.waveSnapshot();
                // The wave is compared on columns and rows 2 through 7, so x + readX and y + readY
                // stay between 1 and 8.
                for (std::size_t x = 2; x <= 7; ++x) {
                    for (std::size_t y = 2; y <= 7; ++y) {
                        ASSERT_EQ(waveAfter[x][y], waveBefore[x + static_cast<std::size_t>(shift.readX)]
                                                            [y + static_cast<std::size_t>(shift.readY)]);
                    }
                }
            }
        }
    }
}

TEST_F(ShiftingModelTest, RingReopensExactlyTheEdgeCells) {
    SeededRandom random(21);
    ProbeModel model(3);
    ASSERT_TRUE(model.start());
    const auto before = model.waveSnapshot();
    model.ring();
    const auto after = model.waveSnapshot();
    const std::string everything(static_cast<std::size_t>(model.T()), '1');
    int reopened = 0;
    for (std::size_t x = 0; x < 11; ++x) {
        for (std::size_t y = 0; y < 11; ++y) {
            // A cell counts as edge when it lies outside columns or rows 2 through 7.
            const bool edge = x < 2 || x > 7 || y < 2 || y > 7;
            if (edge) {
                EXPECT_EQ(after[x][y], everything) << x << "," << y;
                ++reopened;
            } else {
                EXPECT_EQ(after[x][y], before[x][y]) << x << "," << y;
            }
            EXPECT_FALSE(model.changes(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
        }
    }
    // 11 x 11 = 121 cells, less the kept 6 x 6 = 36, gives 85.
    EXPECT_EQ(reopened, 85);
}

// After shiftLeft, the old column 2 has moved into the ring and is reopened. shiftRight then fills
// column 2 from that regenerated column, so only columns 3 through 8 can match.
TEST_F(ShiftingModelTest, LeftThenRightRestoresTheColumnsThatStayedInView) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SeededRandom random(seed);
        ShiftingModel model(3);
        ASSERT_TRUE(model.start());
        const Grid before = model.getValues();
        model.shiftLeft();
        model.shiftRight();
        const Grid& after = model.getValues();
        for (std::int32_t y = 2; y <= 8; ++y) {
            for (std::int32_t x = 3; x <= 8; ++x) EXPECT_EQ(at(after, x, y), at(before, x, y)) << seed;
        }
    }
}

TEST_F(ShiftingModelTest, GetValuesIsTheSameGridObjectAcrossShifts) {
    SeededRandom random(4);
    ShiftingModel model(3);
    // The address is taken before start, so start and each shift must refill this same grid rather
    // than replace it.
    const Grid* grid = &model.getValues();
    ASSERT_TRUE(model.start());
    for (const auto& shift : shifts()) {
        shift.apply(model);
        EXPECT_EQ(&model.getValues(), grid);
        EXPECT_EQ(model.getValues().size(), 11u);
    }
}

TEST_F(ShiftingModelTest, AFailedRingWritesFailureOnceAndMakesTheWholeMazeAnew) {
    for (const auto& shift : shifts()) {
        SCOPED_TRACE(shift.name);
        SeededRandom random(8);
        ProbeModel model(3);
        ASSERT_TRUE(model.start());
        // After any one-cell shift the emptied cell lands between columns and rows 3 and 5, inside
        // the kept block, so the ring cannot succeed. The model logs one failure and makes the
        // whole maze anew, still with floor under the hero.
        model.emptyCell(4, 4);  // stays inside the kept part whichever way it scrolls
        LogCapture log;
        shift.apply(model);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(std::regex_match(log.lines[0], std::regex(R"(ShiftingModel\.cpp:[0-9]+: failure)")))
            << log.lines[0];
        EXPECT_TRUE(model.solved());
        EXPECT_EQ(at(model.getValues(), 5, 5), 1);
    }
}

TEST_F(ShiftingModelTest, AShiftBeforeTheFirstStartMakesAFreshMaze) {
    for (const auto& shift : shifts()) {
        SCOPED_TRACE(shift.name);
        SeededRandom random(2);
        // The model has never been started before this shift.
        ProbeModel model(3);
        LogCapture log;
        shift.apply(model);
        // The kept part holds no pattern yet, so the first attempt fails and the maze is made anew.
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(model.solved());
        EXPECT_EQ(at(model.getValues(), 5, 5), 1);
    }
}

}  // namespace
}  // namespace torvane::vael::models
