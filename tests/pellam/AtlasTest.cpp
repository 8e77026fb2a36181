/*
 * Tests for how Atlas cuts an image into tile rectangles and how Strip numbers frames. Grid
 * cutting keeps only whole cells. A sub-atlas offsets its cells by its region and shares the
 * source buffer. Rectangles from addRect, addNamed and addGrid take indices in the order they are
 * added. A missing image gives an empty atlas and one log line.
 */
#include "pellam/Atlas.h"

#include <gtest/gtest.h>

#include "pellam/Strip.h"
#include "support/AssetFixture.h"
#include "support/LogCapture.h"

using platform::Rect;
using torvane::pellam::Atlas;
using torvane::pellam::Strip;

namespace {

class AtlasTest : public testing_support::AssetFixture {};

// 50 / 16 gives 3 whole columns with 2 pixels left over, and 30 / 16 gives 1 row with 14 left
// over; the leftover strips produce no cells.
TEST_F(AtlasTest, GridLeavesPartialCellsOut) {
    addImage("sheet", 50, 30);
    auto atlas = Atlas::grid("sheet", 16, 16);
    EXPECT_EQ(atlas->cols, 3);
    EXPECT_EQ(atlas->rows, 1);
    ASSERT_EQ(atlas->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(*atlas->rect(i), (Rect{16.0 * i, 0, 16, 16}));
}

TEST_F(AtlasTest, GridWithoutSizesIsTheWholeImage) {
    addImage("ground", 16, 8);
    auto atlas = Atlas::grid("ground");
    ASSERT_EQ(atlas->count(), 1);
    EXPECT_EQ(*atlas->rect(0), (Rect{0, 0, 16, 8}));
    EXPECT_EQ(atlas->width, 16);
    EXPECT_EQ(atlas->height, 8);
}

// width and height still report the requested cell size, even though no 12 x 15 cell fits in the
// 10 x 10 image.
TEST_F(AtlasTest, CellLargerThanTheAreaGivesNoTile) {
    addImage("small", 10, 10);
    auto atlas = Atlas::grid("small", 12, 15);
    EXPECT_EQ(atlas->cols, 0);
    EXPECT_EQ(atlas->count(), 0);
    EXPECT_EQ(atlas->width, 12);
    EXPECT_EQ(atlas->height, 15);
}

// The 24 x 12 region at (32, 8) with 8 x 6 cells gives 3 columns and 2 rows. Cell x values are 32,
// 40 and 48, and the second row starts at y = 8 + 6 = 14. getGrid(2, 1) is row 1 * 3 columns +
// column 2 = 5.
TEST_F(AtlasTest, SubAtlasCountsFromItsRegion) {
    addImage("sheet", 64, 32);
    auto base = Atlas::create("sheet");
    auto sub = Atlas::sub(*base, {32, 8, 24, 12});
    sub->addGrid(8, 6);
    EXPECT_EQ(sub->cols, 3);
    EXPECT_EQ(sub->rows, 2);
    EXPECT_EQ(sub->rect(0)->x, 32);
    EXPECT_EQ(sub->rect(2)->x, 48);
    EXPECT_EQ(*sub->rect(3), (Rect{32, 14, 8, 6}));
    EXPECT_EQ(*sub->rect(5), (Rect{48, 14, 8, 6}));
    EXPECT_EQ(sub->getGrid(2, 1), 5);
    EXPECT_EQ(sub->buffer(), base->buffer());
}

// Indices run: plain rect 0, "floor" 1, then the 16 x 16 grid on the 32 x 16 image adds cells 2
// and 3. An unknown name also returns 0, the same as the first rectangle's index. A second grid
// appends two more cells, and cols and rows then describe only the latest grid.
TEST_F(AtlasTest, GridsAndNamesAppendAfterEarlierRectangles) {
    addImage("sheet", 32, 16);
    auto atlas = Atlas::create("sheet");
    atlas->addRect({0, 0, 20, 20});
    atlas->addNamed("floor", {20, 0, 16, 16});
    atlas->addGrid(16, 16);
    EXPECT_EQ(atlas->count(), 4);
    EXPECT_EQ(atlas->getNamed("floor"), 1);
    EXPECT_EQ(atlas->getNamed("nope"), 0);
    EXPECT_EQ(atlas->getGrid(0, 0), 0) << "no offset for earlier rectangles";
    atlas->addGrid(32, 8);
    EXPECT_EQ(atlas->cols, 1);
    EXPECT_EQ(atlas->rows, 2);
    EXPECT_EQ(atlas->count(), 6);
}

// Exactly one log line is expected for the atlas; the check runs before the Strip over the same
// missing image is built.
TEST_F(AtlasTest, MissingImageGivesAnEmptyAtlas) {
    testing_support::LogCapture log;
    auto atlas = Atlas::grid("missing");
    EXPECT_EQ(atlas->count(), 0);
    EXPECT_EQ(atlas->cols, 0);
    EXPECT_EQ(log.lines.size(), 1u);
    Strip strip("missing", 8);
    EXPECT_EQ(strip.nFrames, 0);
}

// A 30 x 20 image in 10 x 10 frames gives 3 x 2 = 6 frames; frame 4 is row 1, column 1, at (10,
// 10).
TEST_F(AtlasTest, StripCutsRowByRow) {
    addImage("frames", 30, 20);
    Strip strip("frames", 10, 10);
    EXPECT_EQ(strip.nFrames, 6);
    EXPECT_EQ(*strip.rect(4), (Rect{10, 10, 10, 10}));
}

}  // namespace
