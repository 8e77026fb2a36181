/*
 * Checks how the overlapping model learns from a sample picture and what it produces: palette
 * order, the N x N patterns with their variants and weights, the propagator table, ground
 * handling, refusal of unusable input, the value grid, the bitmap and the ground row. Each test
 * registers a picture by name through ScopedSamples before it constructs a model that reads it.
 * Learning is compared with learnTheLongWay, a slow reference that scans blocks and looks variants
 * up in hand-written tables. The propagator is compared with a brute-force overlap check, so both
 * sides must agree on patterns and their order.
 */
#include "models/OverlappingModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "models/Samples.h"
#include "support/LogCapture.h"
#include "support/ScriptedRandom.h"

namespace torvane::vael::models {
namespace {

using testing_support::pictureFromRows;
using testing_support::ScopedSamples;
using testing_support::SeededRandom;
using Pattern = std::vector<std::int32_t>;

// The eight variants of an N x N block, written out by hand, in the order the model learns them:
// as it is, mirrored left to right, a quarter turn anticlockwise, mirrored, a half turn, mirrored,
// three quarters anticlockwise, mirrored. The block's cells are numbered row by row, so entry i of
// a variant names the cell of the block that lands on cell i.
// clang-format off
const std::vector<Pattern> VARIANTS_2 = {
    {0, 1,
     2, 3},
    {1, 0,
     3, 2},
    {1, 3,
     0, 2},
    {3, 1,
     2, 0},
    {3, 2,
     1, 0},
    {2, 3,
     0, 1},
    {2, 0,
     3, 1},
    {0, 2,
     1, 3},
};
// For result cells 0 to 8, row by row, each entry gives the source cell they take: in the quarter
// turn {2, 5, 8, ...} the new top row is the old right column read downward, and each odd entry
// mirrors the entry before it.
const std::vector<Pattern> VARIANTS_3 = {
    {0, 1, 2,
     3, 4, 5,
     6, 7, 8},
    {2, 1, 0,
     5, 4, 3,
     8, 7, 6},
    {2, 5, 8,
     1, 4, 7,
     0, 3, 6},
    {8, 5, 2,
     7, 4, 1,
     6, 3, 0},
    {8, 7, 6,
     5, 4, 3,
     2, 1, 0},
    {6, 7, 8,
     3, 4, 5,
     0, 1, 2},
    {6, 3, 0,
     7, 4, 1,
     8, 5, 2},
    {0, 3, 6,
     1, 4, 7,
     2, 5, 8},
};
// clang-format on

const std::vector<Pattern>& variantsOf(std::int32_t N) {
    // Returned for an N with no table, after a non-fatal failure; with an empty table,
    // learnTheLongWay takes no variant and learns nothing.
    static const std::vector<Pattern> none;
    if (N == 2) return VARIANTS_2;
    if (N == 3) return VARIANTS_3;
    ADD_FAILURE() << "no table of variants for N = " << N;
    return none;
}

// The blocks of a sample and their variants, counted the long way: whole patterns compared as
// lists, in order of first appearance.
struct Learnt {
    // Distinct patterns in order of first appearance; weights[i] counts how often patterns[i]
    // arose over every block position and variant.
    std::vector<Pattern> patterns;
    std::vector<double> weights;
};

// Positions are visited y outer, x inner, and each block is read row by row. A wrapping sample
// starts a block at every cell, otherwise only where one fits (width - N + 1 per row). Example:
// {"##", "##"} wrapping with N = 2 and symmetry 8 gives 4 positions x 8 variants, all equal: one
// pattern of weight 32.
Learnt learnTheLongWay(const std::vector<std::vector<std::int32_t>>& cells, std::int32_t N, bool periodic,
                       std::int32_t symmetry) {
    const auto height = static_cast<std::int32_t>(cells.size());
    const auto width = static_cast<std::int32_t>(cells[0].size());
    auto at = [&](std::int32_t x, std::int32_t y) {
        // % wraps only non-negative coordinates correctly; x and y never go below 0 here.
        return cells[static_cast<std::size_t>(y % height)][static_cast<std::size_t>(x % width)];
    };
    const std::vector<Pattern>& table = variantsOf(N);
    Learnt learnt;
    for (std::int32_t y = 0; y < (periodic ? height : height - N + 1); ++y) {
        for (std::int32_t x = 0; x < (periodic ? width : width - N + 1); ++x) {
            Pattern block;
            for (std::int32_t dy = 0; dy < N; ++dy)
                for (std::int32_t dx = 0; dx < N; ++dx)
                    block.push_back(at(x + dx, y + dy));
            // Takes the first symmetry variants, capped at the table's size, so a symmetry above 8
            // or an empty table reads nothing outside it.
            for (std::size_t k = 0; k < static_cast<std::size_t>(symmetry) && k < table.size(); ++k) {
                Pattern v;
                for (std::int32_t from : table[k])
                    v.push_back(block[static_cast<std::size_t>(from)]);
                // Linear search over whole lists: a match gains one weight, and a new pattern is
                // appended with weight 1.
                auto found = std::find(learnt.patterns.begin(), learnt.patterns.end(), v);
                if (found == learnt.patterns.end()) {
                    learnt.patterns.push_back(v);
                    learnt.weights.push_back(1);
                } else {
                    learnt.weights[static_cast<std::size_t>(found - learnt.patterns.begin())] += 1;
                }
            }
        }
    }
    return learnt;
}

// Palette indices of a picture in first-appearance order.
std::vector<std::vector<std::int32_t>> indexRows(const std::vector<std::string>& rows) {
    std::vector<char> seen;
    std::vector<std::vector<std::int32_t>> result;
    for (const auto& row : rows) {
        result.emplace_back();
        for (char c : row) {
            auto found = std::find(seen.begin(), seen.end(), c);
            if (found == seen.end()) {
                seen.push_back(c);
                found = seen.end() - 1;
            }
            result.back().push_back(static_cast<std::int32_t>(found - seen.begin()));
        }
    }
    return result;
}

// Palette entries drop the alpha byte: 'c' repeats the colour of 'a' and 'd' that of 'b', so three
// colours remain. With N = 1 every cell is a pattern and weights count cells per colour: a and c
// give 2; b, b and d give 3; e gives 1.
TEST(OverlappingModelLearning, PaletteFollowsFirstAppearanceAndIgnoresAlpha) {
    auto picture = pictureFromRows({"abc", "dbe"}, {{'a', 0xFF112233},
                                                    {'b', 0xFF445566},
                                                    {'c', 0x00112233},  // same colour, transparent
                                                    {'d', 0x80445566},
                                                    {'e', 0xFF000000}});
    ScopedSamples samples("sample", picture);
    OverlappingModel model("sample", 1, 3, 3, true, true, 1, 0);
    EXPECT_EQ(model.palette(), (std::vector<std::uint32_t>{0x112233, 0x445566, 0x000000}));
    EXPECT_EQ(model.patterns(), (std::vector<Pattern>{{0}, {1}, {2}}));
    EXPECT_EQ(model.stationary(), (std::vector<double>{2, 3, 1}));
}

// One block whose cells all differ in colour makes palette index equal cell number. Every variant
// is then distinct, and the non-wrapping sample has just one block position, so symmetry s must
// yield exactly the first s table entries, each of weight 1.
TEST(OverlappingModelLearning, ABlockGivesItsVariantsInOrderUpToTheSymmetry) {
    for (std::int32_t N : {2, 3}) {
        // A sample of one block, every cell its own colour: palette index = cell number.
        std::vector<std::string> rows(static_cast<std::size_t>(N));
        std::map<char, std::uint32_t> colours;
        for (std::int32_t i = 0; i < N * N; ++i) {
            const char c = static_cast<char>('0' + i);
            rows[static_cast<std::size_t>(i / N)] += c;
            // Opaque and distinct for each of the up to nine cells.
            colours[c] = 0xFF000000u | (0x102030u * static_cast<std::uint32_t>(i + 1));
        }
        ScopedSamples samples("block", pictureFromRows(rows, colours));
        const std::vector<Pattern>& variants = variantsOf(N);
        for (std::int32_t symmetry = 1; symmetry <= 8; ++symmetry) {
            SCOPED_TRACE("N " + std::to_string(N) + " symmetry " + std::to_string(symmetry));
            OverlappingModel model("block", N, 6, 6, false, false, symmetry, 0);
            EXPECT_EQ(model.patterns(), std::vector<Pattern>(variants.begin(), variants.begin() + symmetry));
            EXPECT_EQ(model.stationary(), std::vector<double>(static_cast<std::size_t>(symmetry), 1));
        }
    }
}

TEST(OverlappingModelLearning, PatternsAndWeightsMatchTheBlocksCountedTheLongWay) {
    struct Case {
        std::string name;
        std::vector<std::string> rows;
        std::int32_t N;
        bool periodic;
        std::int32_t symmetry;
        std::size_t expectedT;  // 0: not checked
        std::vector<double> expectedWeights;
    };
    const std::vector<Case> cases = {
        {"one colour: a single pattern of zeros, 4 blocks x 8 variants", {"##", "##"}, 2, true, 8, 1, {32}},
        {"checkerboard: each block's variants give two patterns, 4 times each",
         {"#.", ".#"},
         2,
         true,
         8,
         2,
         {16, 16}},
        {"the shipped maze", testing_support::shippedMazeRows(), 2, true, 8, 12, {}},
        {"three colours, no symmetry", {"#.o#", "..o#", "o#.."}, 2, true, 1, 0, {}},
        {"three colours, some symmetry", {"#.o#", "..o#", "o#.."}, 2, true, 3, 0, {}},
        {"three colours, all variants (more than 64 patterns)",
         {"#.o#.o", "..o##o", "o#..o.", "#oo.#."},
         2,
         true,
         8,
         0,
         {}},
        {"3 x 3 blocks of a sample that does not wrap",
         {"#..#.", ".#..#", "..##.", "#...#"},
         3,
         false,
         8,
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedSamples samples("sample", pictureFromRows(c.rows));
        OverlappingModel model("sample", c.N, 6, 6, c.periodic, false, c.symmetry, 0);
        // The reference uses first-appearance indices, which equal the model's palette indices
        // because the palette also follows first appearance.
        const Learnt expected = learnTheLongWay(indexRows(c.rows), c.N, c.periodic, c.symmetry);
        EXPECT_EQ(model.patterns(), expected.patterns);
        EXPECT_EQ(model.stationary(), expected.weights);
        if (c.expectedT != 0) {
            EXPECT_EQ(model.patterns().size(), c.expectedT);
        }
        if (!c.expectedWeights.empty()) {
            EXPECT_EQ(model.stationary(), c.expectedWeights);
        }
        // T must equal the number of learnt patterns.
        EXPECT_EQ(model.T(), static_cast<std::int32_t>(model.patterns().size()));
    }
}

TEST(OverlappingModelLearning, TheShippedMazeGivesTwelvePatternsStartingWithItsTopLeftBlock) {
    ScopedSamples samples("maze", testing_support::shippedMaze());
    OverlappingModel model("maze", 2, 11, 11, true, false, 8, 0);
    EXPECT_EQ(model.palette(), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    ASSERT_EQ(model.T(), 12);
    EXPECT_EQ(model.patterns()[0], (Pattern{0, 0, 0, 1}));
    // Weights by kind of block: one floor cell 18, two side by side 84, three 26.
    std::map<int, double> byFloorCount;
    for (std::int32_t t = 0; t < model.T(); ++t) {
        const auto& p = model.patterns()[static_cast<std::size_t>(t)];
        byFloorCount[static_cast<int>(std::count(p.begin(), p.end(), 1))] +=
            model.stationary()[static_cast<std::size_t>(t)];
    }
    // Each kind holds 4 patterns: 72 = 4 x 18, 336 = 4 x 84 and 104 = 4 x 26, together the 12.
    EXPECT_EQ(byFloorCount, (std::map<int, double>{{1, 72}, {2, 336}, {3, 104}}));
    // No learnt block has floor on exactly one diagonal, so two floor cells never meet only at a
    // corner.
    std::set<Pattern> diagonal{{1, 0, 0, 1}, {0, 1, 1, 0}};
    for (const auto& p : model.patterns())
        EXPECT_EQ(diagonal.count(p), 0u);
}

// propagator(x, y, t) stores offset (dx, dy) shifted by N - 1, so x and y run from 0 to 2N - 2.
// Each list must hold, ascending, every t2 that matches t wherever the two overlap; at offset (0,
// 0) the whole block overlaps, so only t agrees.
TEST(OverlappingModelLearning, PropagatorListsEveryPatternThatAgreesAtEachOffset) {
    for (std::int32_t N : {2, 3}) {
        SCOPED_TRACE(N);
        ScopedSamples samples("sample", pictureFromRows({"#.o#.", "..o##", "o#..o", "#..#."}));
        OverlappingModel model("sample", N, 5, 5, true, false, 8, 0);
        const auto& patterns = model.patterns();
        for (std::int32_t x = 0; x < 2 * N - 1; ++x) {
            for (std::int32_t y = 0; y < 2 * N - 1; ++y) {
                const std::int32_t dx = x - (N - 1), dy = y - (N - 1);
                for (std::int32_t t = 0; t < model.T(); ++t) {
                    std::vector<std::int32_t> expected;
                    for (std::int32_t t2 = 0; t2 < model.T(); ++t2) {
                        // Every cell of t that t2, moved by (dx, dy), also covers must match.
                        bool agrees = true;
                        for (std::int32_t cy = 0; cy < N; ++cy) {
                            for (std::int32_t cx = 0; cx < N; ++cx) {
                                // Cell (cx, cy) of t is cell (cx - dx, cy - dy) of t2 placed dx,
                                // dy away; cells outside t2 are skipped.
                                const std::int32_t ox = cx - dx, oy = cy - dy;
                                if (ox < 0 || oy < 0 || ox >= N || oy >= N) continue;
                                agrees = agrees && patterns[static_cast<std::size_t>(t)]
                                                           [static_cast<std::size_t>(cx + cy * N)] ==
                                                       patterns[static_cast<std::size_t>(t2)]
                                                               [static_cast<std::size_t>(ox + oy * N)];
                            }
                        }
                        if (agrees) expected.push_back(t2);
                    }
                    ASSERT_EQ(model.propagator(x, y, t), expected)
                        << "offset " << dx << "," << dy << " t " << t;
                }
            }
        }
    }
}

TEST(OverlappingModelLearning, PropagatorOffsetsPointRightAndDown) {
    // Four blocks with one floor cell each, learnt in this order: floor top right, top left,
    // bottom right, bottom left.
    ScopedSamples samples("sample", pictureFromRows({"#.", "##"}));
    OverlappingModel model("sample", 2, 5, 5, true, false, 1, 0);
    ASSERT_EQ(model.patterns(),
              (std::vector<Pattern>{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}));
    struct Case {
        std::int32_t dx, dy;
        std::vector<std::vector<std::int32_t>> agreeing;  // for t = 0 to 3
    };
    const std::vector<Case> cases = {
        {0, 0, {{0}, {1}, {2}, {3}}},
        {1, 0, {{1}, {0, 2}, {3}, {0, 2}}},  // t's right column is t2's left column
        {-1, 0, {{1, 3}, {0}, {1, 3}, {2}}},
        {0, 1, {{2, 3}, {2, 3}, {0}, {1}}},  // t's bottom row is t2's top row
        {0, -1, {{2}, {3}, {0, 1}, {0, 1}}},
        {1, 1, {{0, 2, 3}, {0, 2, 3}, {1}, {0, 2, 3}}},  // only t's bottom right cell is shared
    };
    for (const auto& c : cases) {
        for (std::int32_t t = 0; t < 4; ++t) {
            // With N = 2 the offset is shifted by 1, so (dx, dy) = (-1, -1) is entry (0, 0).
            EXPECT_EQ(model.propagator(c.dx + 1, c.dy + 1, t), c.agreeing[static_cast<std::size_t>(t)])
                << "offset " << c.dx << "," << c.dy << " t " << t;
        }
    }
}

// Ground is reduced into 0 to T - 1 with T = 12, negatives included: 12 gives 0, -1 gives 11 and
// -25 gives 11 (-25 + 36).
TEST(OverlappingModelLearning, GroundIsTakenModuloThePatternCount) {
    ScopedSamples samples("maze", testing_support::shippedMaze());
    for (auto [given, expected] :
         std::vector<std::pair<int, int>>{{0, 0}, {5, 5}, {12, 0}, {-1, 11}, {-25, 11}}) {
        OverlappingModel model("maze", 2, 4, 4, true, false, 8, given);
        EXPECT_EQ(model.ground(), expected) << given;
    }
}

// A missing or empty sample is a runtime error, impossible settings are an invalid argument, and
// both messages must quote the sample name in double quotes.
TEST(OverlappingModelLearning, SamplesItCannotUseAreRefusedByName) {
    testing_support::LogCapture log;
    ScopedSamples samples("tiny", pictureFromRows({"#."}));
    samples.add("empty", std::make_shared<platform::PixelBuffer>(0, 0));
    samples.add("colourful", pictureFromRows({"#.o", "o.#"}));
    struct Case {
        std::string name;
        std::int32_t N, width, height;
        bool periodicInput;
        std::int32_t symmetry;
        bool invalidArgument;  // otherwise a runtime error
    };
    // Refused settings: N of 0, symmetry outside 1 to 8, an output narrower than N, a 2 x 1 sample
    // read without wrapping (it holds no 2 x 2 block) and N = 5 over three colours.
    const std::vector<Case> cases = {
        {"missing", 2, 5, 5, true, 8, false},
        {"empty", 2, 5, 5, true, 8, false},
        {"tiny", 0, 5, 5, true, 8, true},
        {"tiny", 2, 5, 5, true, 0, true},
        {"tiny", 2, 5, 5, true, 9, true},
        {"tiny", 2, 1, 5, true, 8, true},
        {"tiny", 2, 5, 5, false, 8, true},
        {"colourful", 5, 5, 5, true, 8, true},  // 3^25 keys do not fit 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " N " + std::to_string(c.N));
        try {
            OverlappingModel model(c.name, c.N, c.width, c.height, c.periodicInput, false, c.symmetry, 0);
            // Construction must throw; reaching this line means the case was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_TRUE(c.invalidArgument) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"" + c.name + "\""), std::string::npos) << e.what();
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(c.invalidArgument) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"" + c.name + "\""), std::string::npos) << e.what();
        }
    }
}

// Lets a test empty a cell after the grid was cleared.
class BrokenModel : public OverlappingModel {
public:
    using OverlappingModel::OverlappingModel;
    // The base clear runs first, then (3, 3) loses every pattern, so the start that follows cannot
    // succeed.
    void clear() override {
        OverlappingModel::clear();
        if (breakNextClear) {
            for (std::int32_t t = 0; t < T(); ++t)
                setWave(3, 3, t, false);
        }
    }
    void emptyCell(std::int32_t x, std::int32_t y) {
        for (std::int32_t t = 0; t < T(); ++t)
            setWave(x, y, t, false);
    }
    bool breakNextClear = false;
};

// Each cell (x, y) takes the top-left value of the pattern observed at (x, y); on 11 x 11 with N =
// 2, the last column and row instead read from the pattern at (min(x, 9), min(y, 9)).
TEST(OverlappingModelValues, EachCellTakesItsOwnPatternAndTheLastRowAndColumnTheirNeighbours) {
    ScopedSamples samples("maze", testing_support::shippedMaze());
    OverlappingModel model("maze", 2, 11, 11, true, false, 8, 0);
    SeededRandom random(7);
    ASSERT_TRUE(model.start());
    const auto& values = model.getValues();
    const auto& patterns = model.patterns();
    auto pattern = [&](std::int32_t x, std::int32_t y) {
        return patterns[static_cast<std::size_t>(model.observed(x, y))];
    };
    ASSERT_EQ(values.size(), 11u);
    for (std::int32_t y = 0; y < 11; ++y) {
        ASSERT_EQ(values[static_cast<std::size_t>(y)].size(), 11u);
        for (std::int32_t x = 0; x < 11; ++x) {
            // Example: (10, 3) gives px = 9 and cell 1, the top-right value of the pattern at (9,
            // 3).
            const std::int32_t px = std::min(x, 9), py = std::min(y, 9);
            const std::int32_t cell = (x - px) + (y - py) * 2;
            EXPECT_EQ(values[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                      pattern(px, py)[static_cast<std::size_t>(cell)])
                << x << "," << y;
        }
    }
    // Overlapping windows agree: every 2 x 2 window of the output is a learnt pattern.
    std::set<Pattern> learnt(patterns.begin(), patterns.end());
    for (std::size_t y = 0; y + 1 < 11; ++y) {
        for (std::size_t x = 0; x + 1 < 11; ++x) {
            Pattern window{values[y][x], values[y][x + 1], values[y + 1][x], values[y + 1][x + 1]};
            EXPECT_EQ(learnt.count(window), 1u) << x << "," << y;
        }
    }
}

// getValues always returns the same grid object. A successful start marks it stale and the next
// getValues refills it in place, while a failed start leaves the last solution readable.
TEST(OverlappingModelValues, TheSameGridObjectIsRewrittenOnlyAfterANewSolution) {
    ScopedSamples samples("maze", testing_support::shippedMaze());
    BrokenModel model("maze", 2, 11, 11, true, false, 8, 0);
    const auto* before = &model.getValues();
    EXPECT_TRUE(model.valuesReady());
    SeededRandom random(11);
    ASSERT_TRUE(model.start());
    // Stale right after a successful start, until getValues fills the grid.
    EXPECT_FALSE(model.valuesReady());
    const auto& values = model.getValues();
    EXPECT_EQ(&values, before);
    const auto solved = values;
    EXPECT_EQ(&model.getValues(), before);

    model.breakNextClear = true;
    EXPECT_FALSE(model.start());
    // The broken start fails, yet the values stay ready and the earlier solution is still
    // returned.
    EXPECT_TRUE(model.valuesReady());
    EXPECT_EQ(model.getValues(), solved);

    model.breakNextClear = false;
    // Up to five more starts, until one yields a different maze, each refilling the same object.
    for (int i = 0; i < 5 && model.getValues() == solved; ++i)
        ASSERT_TRUE(model.start());
    EXPECT_NE(model.getValues(), solved);
    EXPECT_EQ(&model.getValues(), before);
}

// buildBmp returns the model's own bitmap. Each pixel averages the colours that the allowed
// patterns of its covering positions put there, and is black when none is allowed. 0x102030 and
// 0xF0E0D0 average per channel to 0x808080, e.g. (0x10 + 0xF0) / 2 = 0x80.
TEST(OverlappingModelValues, BuildBmpShowsTheSolutionOrTheAverageOfWhatIsPossible) {
    ScopedSamples samples("board", pictureFromRows({"#.", ".#"}, {{'#', 0xFF102030}, {'.', 0xFFF0E0D0}}));
    BrokenModel model("board", 2, 3, 3, true, false, 8, 0);
    // Only the base reset runs, bypassing the OverlappingModel and BrokenModel overrides, so every
    // pattern is allowed at every position.
    model.Model::clear();
    auto bitmap = model.buildBmp();
    ASSERT_EQ(bitmap, model.bitmap());
    ASSERT_EQ(bitmap->width(), 3);
    // Pixel (0, 0) is covered by the position (0, 0) only: both patterns, one of each colour.
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF808080u);
    // Pixel (1, 1) is covered by four inner positions, each allowing both patterns.
    EXPECT_EQ(bitmap->getPixel32(1, 1), 0xFF808080u);
    model.emptyCell(0, 0);
    model.buildBmp();
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFF000000u);  // nothing possible: black
    // Every pixel of column 2 / row 2 averages what the inner positions allow there.
    EXPECT_EQ(bitmap->getPixel32(2, 2), 0xFF808080u);

    SeededRandom random(3);
    // Once solved, each pixel shows its value's palette colour exactly: index 0 is the colour of
    // '#', index 1 that of '.'.
    ASSERT_TRUE(model.start());
    model.buildBmp();
    const auto& values = model.getValues();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const std::uint32_t expected =
                values[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 0 ? 0xFF102030u
                                                                                      : 0xFFF0E0D0u;
            EXPECT_EQ(bitmap->getPixel32(x, y), expected) << x << "," << y;
        }
    }
}

// With ground 3 and height 6, clear leaves row 5 allowing only pattern 3 at every x, and removes
// pattern 3 from rows 0 to 4.
TEST(OverlappingModelGround, TheBottomRowHoldsTheGroundPatternAndNoOtherRowDoes) {
    ScopedSamples samples("sample", pictureFromRows({"....", "....", "#..#", "####"}));
    const std::int32_t ground = 3;
    OverlappingModel model("sample", 2, 8, 6, true, false, 1, ground);
    SeededRandom random(5);
    model.clear();
    for (std::int32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(model.allowedCount(x, 5), 1) << x;
        EXPECT_TRUE(model.wave(x, 5, ground));
        for (std::int32_t y = 0; y < 5; ++y)
            EXPECT_FALSE(model.wave(x, y, ground));
    }
}

}  // namespace
}  // namespace torvane::vael::models
