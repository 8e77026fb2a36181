#include "platform/EvenOdd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The decomposition must be disjoint and cover exactly the points the even-odd rule puts inside;
// sampled on a fine grid over the area (the fixtures' edges lie on whole numbers).
void expectSameRegion(const std::vector<Rect>& input, const std::vector<Rect>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_FALSE(parts[i].isEmpty());
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(parts[i], parts[j])) << "parts " << i << " and " << j << " overlap";
    }
    for (double y = -2.75; y < 14; y += 0.5) {
        for (double x = -2.75; x < 14; x += 0.5) {
            int hits = 0;
            for (const Rect& p : parts)
                hits += p.contains(x, y) ? 1 : 0;
            EXPECT_EQ(hits, evenOddContains(input, {x, y}) ? 1 : 0) << "at " << x << ", " << y;
        }
    }
}

TEST(EvenOddTest, DecompositionCoversExactlyTheOddCells) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        std::vector<Rect> rects;
        std::size_t parts;  // after merging
        double area;
    };
    const std::vector<Case> cases = {
        {"single", {{1, 2, 3, 4}}, 1, 12},
        {"disjoint", {{0, 0, 2, 2}, {5, 5, 2, 2}}, 2, 8},
        {"cover with a hole", {{0, 0, 10, 10}, {3, 3, 4, 4}}, 4, 84},
        {"hole reaching the edge", {{0, 0, 10, 10}, {0, 3, 4, 4}}, 3, 84},
        {"partial overlap", {{0, 0, 4, 4}, {2, 2, 4, 4}}, 4, 24},
        {"twice the same", {{1, 1, 3, 3}, {1, 1, 3, 3}}, 0, 0},
        {"three deep", {{0, 0, 6, 6}, {1, 1, 4, 4}, {2, 2, 2, 2}}, 5, 36 - 16 + 4},
        {"side by side merge", {{0, 0, 2, 3}, {2, 0, 3, 3}}, 1, 15},
        {"empty and broken ones ignored", {{0, 0, 0, 5}, {1, 1, 2, -1}, {nan, 0, 3, 3}, {0, 0, 2, 2}}, 1, 4},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rect> parts = evenOddRegion(c.rects);
        EXPECT_EQ(parts.size(), c.parts);
        double area = 0;
        for (const Rect& p : parts)
            area += p.width * p.height;
        EXPECT_DOUBLE_EQ(area, c.area);
        expectSameRegion(c.rects, parts);
    }
}

TEST(EvenOddTest, AHoleIsOutsideAndItsRimInside) {
    const std::vector<Rect> fog = {{0, 0, 10, 10}, {3, 3, 4, 4}};
    EXPECT_FALSE(evenOddContains(fog, {5, 5}));
    EXPECT_FALSE(evenOddContains(fog, {3, 3}));  // the hole's own top-left edge belongs to the hole
    EXPECT_TRUE(evenOddContains(fog, {2.9, 5}));
    EXPECT_TRUE(evenOddContains(fog, {7, 5}));  // the hole's right edge is no longer in it
    EXPECT_FALSE(evenOddContains(fog, {10, 5}));
}

}  // namespace
}  // namespace platform
