/*
 * Checks tile sets, tile maps and tiles. A TileSet numbers the rectangles it cuts from its pixel
 * buffer. A TileMap is measured by a declared whole-pixel size times its scale, not by its tiles,
 * and keeps its tiles in a bottom-to-top list where each tile appears at most once and belongs to
 * one map. Each Tile maps its origin onto its placed position.
 */
#include "platform/TileMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

// Gives the tile ids in the order tiles() holds them, bottom first, so one comparison checks both
// which tiles are present and how they are stacked.
std::vector<int> ids(const TileMap& map) {
    std::vector<int> out;
    for (const auto& t : map.tiles())
        out.push_back(t->id);
    return out;
}

TEST(TileSetTest, RectsAreNumberedInOrder) {
    TileSet set(std::make_shared<PixelBuffer>(32, 16));
    // addRect returns the new rectangle's index, counting from 0; an index past the last one, or
    // below 0, gives an empty result rather than throwing.
    EXPECT_EQ(set.addRect({0, 0, 16, 16}), 0);
    EXPECT_EQ(set.addRect({16, 0, 16, 16}), 1);
    EXPECT_EQ(set.count(), 2);
    EXPECT_EQ(set.rect(1), (Rect{16, 0, 16, 16}));
    EXPECT_FALSE(set.rect(2));
    EXPECT_FALSE(set.rect(-1));
    EXPECT_EQ(set.buffer()->width(), 32);
}

TEST(TileMapTest, DeclaredSizeIsWholePixelsAndIsWhatItMeasures) {
    struct Case {
        double w, h;
        int declaredW, declaredH;
    };
    // Sizes are cut towards zero and floored at 0: 10.9 by 3.2 declares 10 by 3, and a width of -4
    // declares 0. With the default scale of 1, the measured width equals the declared one.
    for (const Case& c : {Case{176, 176, 176, 176}, Case{10.9, 3.2, 10, 3}, Case{-4, 5, 0, 5}}) {
        TileMap map(c.w, c.h);
        EXPECT_EQ(map.declaredWidth(), c.declaredW);
        EXPECT_EQ(map.declaredHeight(), c.declaredH);
        EXPECT_EQ(map.width(), c.declaredW);
    }

    auto set = std::make_shared<TileSet>(std::make_shared<PixelBuffer>(64, 64));
    set->addRect({0, 0, 64, 64});
    TileMap map(20, 14, set);
    map.addTile(std::make_shared<Tile>(0, -100, -100));  // tiles do not change the measure
    map.setScaleX(-2);
    // Declared 20 by 14 with scaleX -2: the width becomes 40 and, being mirrored, runs from x =
    // -40 to 0, while the height stays 14.
    EXPECT_EQ(map.getBounds(), (Rect{-40, 0, 40, 14}));

    map.setWidth(12.7);  // sets the declared size, not the scale
    EXPECT_EQ(map.declaredWidth(), 12);
    EXPECT_EQ(map.scaleX(), -2);
    // The measured width is the declared 12 times the size of the scale, 2, which gives 24.
    EXPECT_EQ(map.width(), 24);
}

TEST(TileMapTest, TilesAddedMovedAndRemoved) {
    TileMap map(16, 16), other(16, 16);
    auto a = map.addTile(std::make_shared<Tile>(1));
    auto b = map.addTile(std::make_shared<Tile>(2));
    map.addTileAt(std::make_shared<Tile>(3), 0);
    EXPECT_EQ(ids(map), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(a->map(), &map);

    // Adding a tile that is already in this map moves it to the top instead of holding it twice.
    map.addTile(a);  // to the top
    EXPECT_EQ(ids(map), (std::vector<int>{3, 2, 1}));
    other.addTile(a);  // taken from the first map
    EXPECT_EQ(ids(map), (std::vector<int>{3, 2}));
    EXPECT_EQ(a->map(), &other);

    // With two tiles left, index 3 is past the end for an insert and index 2 is past the end for a
    // removal; both throw out_of_range.
    EXPECT_THROW(map.addTileAt(std::make_shared<Tile>(9), 3), std::out_of_range);
    EXPECT_THROW(map.removeTileAt(2), std::out_of_range);
    // Removing a tile that is not in this map returns null and changes nothing.
    EXPECT_EQ(map.removeTile(a.get()), nullptr);
    EXPECT_EQ(map.removeTileAt(1), b);
    EXPECT_EQ(b->map(), nullptr);
    EXPECT_EQ(map.getTileAt(0)->id, 3);

    for (int i = 4; i < 8; ++i)
        map.addTile(std::make_shared<Tile>(i));
    // The map holds 3,4,5,6,7; removeTiles(1, 3) drops indices 1 and 2, so the end index itself
    // stays. With no arguments, removeTiles removes every tile.
    map.removeTiles(1, 3);
    EXPECT_EQ(ids(map), (std::vector<int>{3, 6, 7}));
    map.removeTiles();
    EXPECT_EQ(map.numTiles(), 0);
}

TEST(TileTest, OriginIsWhereTheTileIsPlacedAndTurned) {
    Tile tile(0, 10, 20);
    tile.originX = 4;
    tile.originY = 2;
    tile.scaleX = -1;
    tile.rotation = 90;
    Matrix m = tile.matrix();
    // The origin (4, 2), in the tile's own pixels, lands exactly on its position (10, 20); the
    // mirror and the turn both pivot about that point.
    EXPECT_EQ(m.transformPoint({4, 2}), (Point{10, 20}));
    // One pixel right of the origin: mirrored to the left, then turned a quarter clockwise (up).
    EXPECT_EQ(m.transformPoint({5, 2}), (Point{10, 19}));
}

}  // namespace
}  // namespace platform
