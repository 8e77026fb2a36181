/*
 * Checks Terrain, the level view. Its layers are a floor tile map, a multiply-blended shadow image
 * with one pixel per cell scaled by 16, a wall tile map and an entity layer. Both maps are cut
 * from a wood image that the level picks. update redraws walls and shadow from the grid and
 * restacks entity sprites in list order. placeEntity puts a sprite at its cell centre, and scroll
 * slides the whole view and then calls back once. GridLand supplies the cells. TestSprite and
 * BlindView give entities a view with and without a display node.
 */
#include "visuals/Terrain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameobjects/Entity.h"
#include "gameobjects/EntityView.h"
#include "gameobjects/Saga.h"
#include "platform/AssetLibrary.h"
#include "platform/Stage.h"
#include "support/ScopedAssets.h"
#include "support/ScopedRun.h"
#include "support/TickFixture.h"
#include "support/TreeDump.h"
#include "utils/Make.h"
#include "utils/Updater.h"
#include "visuals/GridLand.h"

namespace {

namespace go = torvane::vael::gameobjects;
using go::Saga;
using torvane::utils::Updater;
using torvane::vael::visuals::Terrain;
using visuals_testing::GridLand;

// A sprite that is its own display node and shows where it was placed.
class TestSprite : public platform::Container, public go::EntityView {
public:
    // Removes the sprite from whatever holds it; with no parent it does nothing.
    void detach() override {
        if (parent()) parent()->removeChild(this);
    }
    // The node is the sprite itself, so the terrain's entity layer holds this very object.
    std::shared_ptr<platform::DisplayObject> node() override { return shared_from_this(); }
    // Sets the position at once, with no slide, so a test can read the placed point straight away.
    void place(double x, double y) override {
        setX(x);
        setY(y);
    }
};

// The rules' own kind of view: it shows nothing.
class BlindView : public go::EntityView {
public:
    // BlindView overrides only detach; the list-order test expects update to leave entities with
    // such a view out of the layer.
    void detach() override {}
};

// h rows of w '.' cells: a grid with no walls.
std::vector<std::string> openRows(int w, int h) {
    return std::vector<std::string>(static_cast<std::size_t>(h),
                                    std::string(static_cast<std::size_t>(w), '.'));
}

class TerrainTest : public testing_support::TickFixture {
protected:
    void SetUp() override {
        for (const char* id : {"wood1", "wood2", "wood3"})
            woods.push_back(assets.addImage(id, 36, 20));
    }

    std::shared_ptr<Terrain> makeTerrain(std::shared_ptr<GridLand> grid) {
        // The grid is kept so a test can rewrite its rows later through land->draw.
        land = grid;
        return torvane::utils::make<Terrain>(grid);
    }
    std::shared_ptr<Terrain> makeTerrain(int w = 11, int h = 11) {
        return makeTerrain(std::make_shared<GridLand>(w, h, openRows(w, h)));
    }

    // An entity on the run's list with a sprite of its own (none with `withSprite` off).
    std::shared_ptr<go::Entity> addEntity(int x, int y, bool withSprite = true) {
        auto e = std::make_shared<go::Entity>(x, y);
        // Without a sprite the entity's view stays empty; update must skip it.
        if (withSprite) e->sprite = std::make_shared<TestSprite>();
        Saga::entities.push_back(e);
        return e;
    }
    static std::shared_ptr<TestSprite> spriteOf(const go::Entity& e) {
        return std::dynamic_pointer_cast<TestSprite>(e.sprite);
    }

    // The wall tiles as "x,y" in drawing order.
    static std::string wallTiles(const Terrain& t) {
        std::string out;
        for (const auto& tile : t.walls()->tiles()) {
            if (!out.empty()) out += ' ';
            out +=
                std::to_string(static_cast<int>(tile->x)) + "," + std::to_string(static_cast<int>(tile->y));
            // Id 0 is the wall rect. Any other id is printed, so a wrong tile shows up in the
            // string.
            if (tile->id != 0) out += "(id " + std::to_string(tile->id) + ")";
        }
        return out;
    }
    // The shadow buffer as rows of '#' (SHADOW), '.' (0) and '?' (anything else), joined by '/'.
    static std::string shadow(const Terrain& t) {
        // The shadow buffer holds one pixel per cell, so row r, column c is cell (c, r).
        const auto& buffer = *t.ssao()->buffer();
        std::string out;
        for (int r = 0; r < buffer.height(); ++r) {
            if (r > 0) out += '/';
            for (int c = 0; c < buffer.width(); ++c) {
                const std::uint32_t p = buffer.getPixel32(c, r);
                out += p == Terrain::SHADOW ? '#' : p == 0 ? '.' : '?';
            }
        }
        return out;
    }

    testing_support::ScopedAssets assets;
    testing_support::ScopedRun run;
    std::shared_ptr<platform::AssetLibrary> library = assets.library();
    std::vector<std::shared_ptr<platform::PixelBuffer>> woods;
    std::shared_ptr<GridLand> land;
};

TEST_F(TerrainTest, TheLevelPicksTheTileImage) {
    const struct {
        int level;
        int wood;  // index into woods
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Saga::level = c.level;
        auto terrain = makeTerrain();
        const auto& tiles = terrain->ground()->tileSet();
        EXPECT_EQ(tiles->buffer(), woods[static_cast<std::size_t>(c.wood)]);
        EXPECT_EQ(terrain->walls()->tileSet(), tiles) << "both layers cut from one tile set";
        ASSERT_EQ(tiles->count(), 2);
        // The 20 x 20 wall rect and the 16 x 16 floor rect sit side by side, 36 pixels wide, the
        // width of each wood image.
        EXPECT_EQ(*tiles->rect(0), (platform::Rect{0, 0, 20, 20})) << "wall";
        EXPECT_EQ(*tiles->rect(1), (platform::Rect{20, 0, 16, 16})) << "floor";
    }
}

TEST_F(TerrainTest, LayersStackFloorShadowWallsSpritesAndMeasure176By178) {
    Saga::level = 1;
    auto terrain = makeTerrain();
    EXPECT_EQ(testing_support::dumpTree(*terrain),
              "Terrain x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  TileMap x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  Image x=0 y=2 sx=16 sy=16 rot=0 alpha=1 multiply\n"
              "  TileMap x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  Container x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n");
    // 11 cells of 16 pixels give 176 on each side.
    EXPECT_EQ(terrain->ground()->declaredWidth(), 176);
    EXPECT_EQ(terrain->ground()->declaredHeight(), 176);
    EXPECT_EQ(terrain->walls()->declaredWidth(), 176);
    EXPECT_EQ(terrain->walls()->declaredHeight(), 176);
    EXPECT_FALSE(terrain->ground()->smoothing());
    EXPECT_FALSE(terrain->walls()->smoothing());
    EXPECT_TRUE(terrain->ssao()->smoothing());
    EXPECT_EQ(terrain->ssao()->buffer()->width(), 11);
    EXPECT_EQ(terrain->ssao()->buffer()->height(), 11);
    EXPECT_EQ(terrain->walls()->numTiles(), 0);

    // One floor tile per cell, row by row.
    ASSERT_EQ(terrain->ground()->numTiles(), 121);
    for (int i = 0; i < 121; ++i) {
        const auto& tile = terrain->ground()->getTileAt(i);
        EXPECT_EQ(tile->id, 1);
        // Each tile sits at 16 x column, 16 x row; i = 12 is column 1, row 1, at (16, 16).
        EXPECT_EQ(tile->x, 16 * (i % 11));
        EXPECT_EQ(tile->y, 16 * (i / 11));
    }

    // The play screen centres the view by this size: (-8, -9) on a 160 x 160 screen.
    terrain->update();
    EXPECT_EQ(terrain->width(), 176);
    EXPECT_EQ(terrain->height(), 178);
}

TEST_F(TerrainTest, UpdateDrawsAWallTileAndAShadowPixelForEveryWallCell) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        const char* tiles;
        const char* shadow;
    } cases[] = {
        {"no wall", {"...", "...", "..."}, "", ".../.../..."},
        {"mixed", {"#.#", ".#.", "..#"}, "-2,-4 30,-4 14,12 30,28", "#.#/.#./..#"},
        {"walls only",
         {"###", "###", "###"},
         "-2,-4 14,-4 30,-4 -2,12 14,12 30,12 -2,28 14,28 30,28",
         "###/###/###"},
        // Cells the grid does not hold count as wall.
        {"short and missing rows", {"..", "."}, "30,-4 14,12 30,12 -2,28 14,28 30,28", "..#/.##/###"},
        {"no rows", {}, "-2,-4 14,-4 30,-4 -2,12 14,12 30,12 -2,28 14,28 30,28", "###/###/###"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A wall tile goes at 16 x column - 2, 16 x row - 4, so cell (1, 1) gives 14,12. The
        // shadow marks the same cells with SHADOW.
        auto terrain = makeTerrain(std::make_shared<GridLand>(3, 3, c.rows));
        const auto before = terrain->ssao()->buffer()->version();
        terrain->update();
        EXPECT_EQ(wallTiles(*terrain), c.tiles);
        EXPECT_EQ(shadow(*terrain), c.shadow);
        // The version must grow on each redraw, or the renderer keeps showing the old shadow.
        EXPECT_GT(terrain->ssao()->buffer()->version(), before) << "the renderer is told of the change";
        EXPECT_EQ(terrain->ground()->numTiles(), 9) << "the floor stays";
    }
}

TEST_F(TerrainTest, UpdateRedrawsFromTheRewrittenGrid) {
    auto terrain =
        makeTerrain(std::make_shared<GridLand>(11, 11, std::vector<std::string>(11, "###########")));
    terrain->update();
    EXPECT_EQ(terrain->walls()->numTiles(), 121);
    // Every pixel is SHADOW.
    EXPECT_EQ(shadow(*terrain).find('.'), std::string::npos);

    std::vector<std::string> rows = openRows(11, 11);
    rows[10][0] = '#';
    // This rewrites the rows the terrain reads. The next update must drop the old walls and shadow
    // as well as draw the new ones.
    land->draw(rows);
    terrain->update();
    // Cell (0, 10) gives 0 - 2 = -2 and 160 - 4 = 156.
    EXPECT_EQ(wallTiles(*terrain), "-2,156");
    const auto& buffer = *terrain->ssao()->buffer();
    EXPECT_EQ(buffer.getPixel32(0, 10), Terrain::SHADOW);
    EXPECT_EQ(buffer.getPixel32(1, 10), 0u);
    EXPECT_EQ(buffer.getPixel32(0, 0), 0u) << "a former wall is fully transparent again";
}

TEST_F(TerrainTest, PlaceEntityPutsTheSpriteAtItsCellCentrePlusTheOffsetOnTop) {
    auto terrain = makeTerrain();
    const struct {
        int x, y;
        double dx, dy;
        // The cell centre is 16 x cell + 8, plus the offset. For (4, 6) with (-2.5, -16) that
        // gives 72 - 2.5 = 69.5 and 104 - 16 = 88.
        double atX, atY;
    } cases[] = {
        {0, 0, 0, 0, 8, 8},     {5, 5, 0, 0, 88, 88},        {10, 3, 0, 0, 168, 56},
        {4, 6, 16, 0, 88, 104}, {4, 6, -2.5, -16, 69.5, 88},
    };
    auto other = addEntity(1, 1);
    // Placed first, so each later entity goes above it.
    terrain->placeEntity(*other);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto e = addEntity(c.x, c.y);
        terrain->placeEntity(*e, c.dx, c.dy);
        auto sprite = spriteOf(*e);
        EXPECT_EQ(sprite->x(), c.atX);
        EXPECT_EQ(sprite->y(), c.atY);
        EXPECT_EQ(terrain->entities()->getChildIndex(sprite.get()), terrain->entities()->numChildren() - 1);
    }
    // Placed again, a sprite already in the layer moves to the top.
    terrain->placeEntity(*other);
    // Five cases plus `other` make six children, so the top is index 5.
    EXPECT_EQ(terrain->entities()->getChildIndex(spriteOf(*other).get()), 5);
    EXPECT_EQ(terrain->entities()->numChildren(), 6);
}

TEST_F(TerrainTest, UpdateStacksOneSpritePerEntityInListOrderAndDropsAnythingElse) {
    auto terrain = makeTerrain();
    auto a = addEntity(2, 3);
    auto blind = addEntity(4, 4);
    blind->sprite = std::make_shared<BlindView>();
    auto none = addEntity(5, 5, false);
    auto b = addEntity(7, 1);
    auto c = addEntity(2, 3);  // two on one cell: the later one on top
    terrain->update();
    // A burst left over from the step, and an order the list no longer has.
    terrain->entities()->addChild(std::make_shared<platform::Container>());
    terrain->placeEntity(*a);

    terrain->update();
    const auto& layer = *terrain->entities();
    ASSERT_EQ(layer.numChildren(), 3) << "entities that show nothing are left out";
    // a, b and c appear in list order. blind and none are left out.
    EXPECT_EQ(layer.getChildAt(0), spriteOf(*a));
    EXPECT_EQ(layer.getChildAt(1), spriteOf(*b));
    EXPECT_EQ(layer.getChildAt(2), spriteOf(*c));
    // Cell (7, 1): 7 x 16 + 8 = 120 and 1 x 16 + 8 = 24.
    EXPECT_EQ(spriteOf(*b)->x(), 120);
    EXPECT_EQ(spriteOf(*b)->y(), 24);
}

TEST_F(TerrainTest, ScrollSlidesTheViewAndPreOffsetsSpritesNotYetShown) {
    const struct { int dx, dy; } cases[] = {{-16, 0}, {16, 0}, {0, -16}, {0, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        run.clear();
        auto terrain = makeTerrain();
        terrain->setX(-8);
        terrain->setY(-9);
        auto shown = addEntity(3, 3);
        terrain->update();
        // fresh has no place in the layer yet; scroll adds it.
        auto fresh = addEntity(6, 2);  // made during the step, on a cell of the scrolled grid

        std::vector<std::string> calls;
        terrain->scroll(c.dx, c.dy, [&] {
            calls.push_back(std::to_string(static_cast<int>(terrain->x())) + "," +
                            std::to_string(static_cast<int>(terrain->y())));
        });
        // Cell (3, 3) is at 56, 56. The shown sprite keeps that point and moves with the view as
        // its child.
        EXPECT_EQ(spriteOf(*shown)->x(), 56) << "a shown sprite rides along";
        EXPECT_EQ(spriteOf(*shown)->y(), 56);
        // fresh goes to its cell centre minus the scroll, 104 - dx and 40 - dy. After the view
        // moves by dx, dy, it shows on screen where cell (6, 2) was before the slide.
        EXPECT_EQ(spriteOf(*fresh)->x(), 104 - c.dx);
        EXPECT_EQ(spriteOf(*fresh)->y(), 40 - c.dy);
        // fresh is added above the sprite already shown.
        EXPECT_EQ(terrain->entities()->getChildAt(1), spriteOf(*fresh));
        EXPECT_EQ(terrain->x(), -8) << "the first ratio is 0";
        EXPECT_EQ(terrain->y(), -9);

        // The slide takes 0.3 seconds, so after 0.15 the view has moved half way.
        tick(0.15);
        EXPECT_DOUBLE_EQ(terrain->x(), -8 + c.dx * 0.5);
        EXPECT_DOUBLE_EQ(terrain->y(), -9 + c.dy * 0.5);
        EXPECT_TRUE(calls.empty());
        tick(0.15);
        const std::string end = std::to_string(-8 + c.dx) + "," + std::to_string(-9 + c.dy);
        // The callback runs once, at the end, after the view has reached its final position.
        EXPECT_EQ(calls, std::vector<std::string>{end}) << "the view stands at its end before the call";
        tick(0.1);
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(Updater::get_tick().size(), 0u);
    }
}

TEST_F(TerrainTest, ADroppedViewIsFreedWithNothingLeftOnTheTick) {
    auto stage = std::make_shared<platform::Stage>();
    std::weak_ptr<Terrain> weak;
    bool called = false;
    {
        auto terrain = makeTerrain();
        weak = terrain;
        stage->addChild(terrain);
        addEntity(3, 3);
        terrain->update();
        addEntity(4, 3);
        terrain->scroll(16, 0, [&called] { called = true; });
        tick(0.1);
        // The terrain is taken off the stage mid-slide, and its last reference goes when the block
        // ends.
        stage->removeChild(terrain);
    }
    EXPECT_TRUE(weak.expired());
    // This passes the slide's end, but the freed view's tween is gone and no longer calls back.
    tick(0.3);
    EXPECT_FALSE(called) << "the slide ends with its view";
    EXPECT_EQ(Updater::get_tick().size(), 0u);
    // The sprites stay alive through their entities but are no longer attached to any parent.
    for (const auto& e : Saga::entities)
        EXPECT_EQ(spriteOf(*e)->parent(), nullptr) << "the sprites outlive the layer that held them";
}

}  // namespace
