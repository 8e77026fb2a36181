/*
 * Checks that Graphics groups the rectangles drawn between beginFill and endFill, or the next
 * beginFill, into one fill with its own colour and alpha. It also checks that each fill's
 * rectangles form one even-odd region, which contains tests and region(i) returns. The region is
 * rebuilt on each draw, so two identical rectangles cancel out. Rectangles drawn outside a fill
 * are dropped, and clear empties fills, hits and bounds.
 */
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(GraphicsTest, RectsOfOneFillFormOneEvenOddRegion) {
    Graphics g;
    g.beginFill(0x123456, 0.5);
    g.drawRect(0, 0, 10, 10);
    g.drawRect(3, 3, 4, 4);
    g.endFill();
    ASSERT_EQ(g.fills().size(), 1u);
    EXPECT_EQ(g.fills()[0].color, 0x123456u);
    EXPECT_EQ(g.fills()[0].alpha, 0.5);
    EXPECT_FALSE(g.contains({5, 5}));
    EXPECT_TRUE(g.contains({1, 1}));
    EXPECT_EQ(g.bounds(), (Rect{0, 0, 10, 10}));  // the hole does not shrink it
}

// The region is kept between draws; every change of the drawing makes it again.
TEST(GraphicsTest, TheRegionFollowsChangesOfTheDrawing) {
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 4, 4);
    ASSERT_EQ(g.region(0), (std::vector<Rect>{{0, 0, 4, 4}}));
    g.drawRect(0, 0, 4, 4);  // the same rectangle twice cancels out
    EXPECT_TRUE(g.region(0).empty());
    g.beginFill(0);
    g.drawRect(1, 1, 2, 2);
    EXPECT_TRUE(g.region(0).empty());
    // region takes a fill index. The second beginFill opened fill 1, and the rectangle drawn after
    // it lands there and not in fill 0.
    EXPECT_EQ(g.region(1), (std::vector<Rect>{{1, 1, 2, 2}}));
    g.clear();
    g.beginFill(0);
    g.drawRect(5, 5, 1, 1);
    EXPECT_EQ(g.region(0), (std::vector<Rect>{{5, 5, 1, 1}}));
}

TEST(GraphicsTest, SeparateFillsDoNotCancelEachOther) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 4, 4);
    g.beginFill(0x00FF00, 0);  // ends the first fill; alpha 0 still counts
    g.drawRect(0, 0, 4, 4);
    g.endFill();
    EXPECT_EQ(g.fills().size(), 2u);
    // Each fill is even-odd on its own, so the first fill's rectangle still covers (2, 2).
    EXPECT_TRUE(g.contains({2, 2}));
}

TEST(GraphicsTest, RectsOutsideAFillAreIgnoredAndNegativeSizesNormalised) {
    Graphics g;
    g.drawRect(0, 0, 5, 5);
    g.beginFill(0);
    // The negative size is normalised by moving the origin: x = 10 - 4 = 6 and y = 10 - 2 = 8,
    // which gives {6, 8, 4, 2}.
    g.drawRect(10, 10, -4, -2);
    g.endFill();
    g.drawRect(50, 50, 5, 5);
    ASSERT_EQ(g.fills().size(), 1u);
    EXPECT_EQ(g.fills()[0].rects, (std::vector<Rect>{{6, 8, 4, 2}}));
    EXPECT_EQ(g.bounds(), (Rect{6, 8, 4, 2}));
    g.clear();
    EXPECT_TRUE(g.fills().empty());
    EXPECT_FALSE(g.contains({7, 9}));
    EXPECT_TRUE(g.bounds().isEmpty());
}

}  // namespace
}  // namespace platform
