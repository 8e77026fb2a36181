#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Container.h"
#include "platform/Image.h"
#include "platform/PixelBuffer.h"
#include "platform/TileMap.h"
#include "platform/TileSet.h"
#include "support/sdl/OffscreenCanvas.h"
#include "support/sdl/WindowCanvas.h"

namespace {

using namespace platform;
using testing_support::OffscreenCanvas;
using testing_support::rgbNear;
using testing_support::writeSnapshot;

constexpr std::uint32_t BACKGROUND = 0x4080C0;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// A buffer from rows of 0xAARRGGBB pixels, given row after row.
std::shared_ptr<PixelBuffer> pixels(int width, int height, std::initializer_list<std::uint32_t> argb) {
    auto buffer = std::make_shared<PixelBuffer>(width, height, true, 0);
    int i = 0;
    for (std::uint32_t p : argb) {
        buffer->setPixel32(i % width, i / width, p);
        ++i;
    }
    return buffer;
}

std::shared_ptr<Image> image(std::shared_ptr<PixelBuffer> buffer, double x, double y, double scaleX = 1,
                             double scaleY = 1) {
    auto node = std::make_shared<Image>(std::move(buffer));
    node->setX(x);
    node->setY(y);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    return node;
}

std::shared_ptr<Container> filled(std::uint32_t rgb, std::initializer_list<Rect> rects, double alpha = 1) {
    auto node = std::make_shared<Container>();
    node->graphics().beginFill(rgb, alpha);
    for (const Rect& r : rects)
        node->graphics().drawRect(r.x, r.y, r.width, r.height);
    node->graphics().endFill();
    return node;
}

class SdlRendererTest : public ::testing::Test {
protected:
    void snapshot(const char* name) { writeSnapshot(canvas, std::string("renderer_") + name); }

    OffscreenCanvas canvas{64, 64, BACKGROUND};
    Container root;
};

TEST_F(SdlRendererTest, ClearsWithTheBackgroundAndDrawsFillsUnderChildren) {
    auto box = root.addChild(filled(0xFF0000, {{10, 10, 20, 20}}));
    box->addChild(filled(0x00FF00, {{20, 20, 20, 20}}));
    canvas.render(root);
    snapshot("fill_order");
    EXPECT_TRUE(rgbNear(canvas.rgb(1, 1), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(15, 15), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(25, 25), 0x00FF00, 0));  // the child covers its container's fill
    EXPECT_TRUE(rgbNear(canvas.rgb(35, 35), 0x00FF00, 0));
}

TEST_F(SdlRendererTest, EvenOddFillsLeaveOverlapsEmpty) {
    // A cover with a hole, and two rectangles overlapping in part.
    root.addChild(filled(0xFF0000, {{10, 10, 40, 20}, {20, 15, 20, 10}}));
    root.addChild(filled(0xFFFF00, {{0, 40, 20, 10}, {10, 40, 20, 10}}));
    canvas.render(root);
    snapshot("even_odd");
    EXPECT_TRUE(rgbNear(canvas.rgb(15, 20), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(30, 20), BACKGROUND, 0));  // the hole
    EXPECT_TRUE(rgbNear(canvas.rgb(45, 20), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(30, 12), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 45), 0xFFFF00, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(15, 45), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(25, 45), 0xFFFF00, 0));
}

// Over the background 0x4080C0: a half-transparent red texel and a fully transparent white one (a
// colour that would show through if transparent pixels were not kept out), drawn 10 times larger.
struct BlendCase {
    const char* name;
    BlendMode mode;
    bool onParent;  // the mode is set on the parent container instead of the image
    double alpha;   // the image node's alpha
    std::uint32_t halfRed;
    std::uint32_t halfRedFill;
};

TEST_F(SdlRendererTest, BlendModesOverAKnownBackground) {
    const BlendCase cases[] = {
        {"normal", BlendMode::Normal, false, 1, 0x9F3F5F, 0x9F3F5F},
        {"additive", BlendMode::Add, false, 1, 0xC080C0, 0xC080C0},
        {"multiply", BlendMode::Multiply, false, 1, 0x403F5F, 0x403F5F},
        {"multiply_from_parent", BlendMode::Multiply, true, 1, 0x403F5F, 0x403F5F},
        {"additive_from_parent", BlendMode::Add, true, 1, 0xC080C0, 0xC080C0},
        // Alpha 0.5 on top of the texel's 0.5: a quarter-strength multiply.
        {"multiply_half_alpha", BlendMode::Multiply, false, 0.5, 0x405F8F, 0x403F5F},
    };
    auto texels = pixels(2, 1, {0x80FF0000, 0x00FFFFFF});
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        Container scene;
        auto parent = scene.addChild(std::make_shared<Container>());
        auto img = parent->addChild(image(texels, 0, 0, 10, 10));
        img->setAlpha(c.alpha);
        auto fill = parent->addChild(filled(0xFF0000, {{30, 0, 10, 10}}, 0.5));
        if (c.onParent) {
            parent->setBlendMode(c.mode);
        } else {
            img->setBlendMode(c.mode);
            fill->setBlendMode(c.mode);
        }
        canvas.render(scene);
        writeSnapshot(canvas, std::string("renderer_blend_") + c.name);
        EXPECT_TRUE(rgbNear(canvas.rgb(5, 5), c.halfRed, 3));
        EXPECT_TRUE(rgbNear(canvas.rgb(15, 5), BACKGROUND, 1))
            << "a transparent texel changed the background";
        EXPECT_TRUE(rgbNear(canvas.rgb(35, 5), c.halfRedFill, 3));
        EXPECT_TRUE(rgbNear(canvas.rgb(50, 5), BACKGROUND, 0));
    }
}

TEST_F(SdlRendererTest, AlphaMultipliesDownTheTree) {
    OffscreenCanvas black(64, 64, 0x000000);
    auto outer = root.addChild(std::make_shared<Container>());
    outer->setAlpha(0.5);
    auto inner = outer->addChild(filled(0xFFFFFF, {{0, 0, 10, 10}}, 0.5));  // 0.25 in all
    inner->addChild(
        image(pixels(1, 1, {0xFFFFFFFF}), 20, 0, 10, 10));  // 0.5: a fill's alpha is not its children's
    auto loud = root.addChild(std::make_shared<Container>());
    loud->setAlpha(2);  // counts as 1
    auto quiet = loud->addChild(filled(0xFFFFFF, {{40, 0, 10, 10}}));
    quiet->setAlpha(0.5);
    root.addChild(filled(0xFFFFFF, {{0, 20, 10, 10}}, 0));  // invisible, but still there for the pointer
    black.render(root);
    writeSnapshot(black, "renderer_alpha");
    EXPECT_TRUE(rgbNear(black.rgb(5, 5), 0x404040, 2));
    EXPECT_TRUE(rgbNear(black.rgb(25, 5), 0x808080, 2));
    EXPECT_TRUE(rgbNear(black.rgb(45, 5), 0x808080, 2));
    EXPECT_TRUE(rgbNear(black.rgb(5, 25), 0x000000, 0));
}

TEST_F(SdlRendererTest, NegativeScalesMirrorImagesAndContainers) {
    auto redBlue = pixels(2, 1, {0xFFFF0000, 0xFF0000FF});
    root.addChild(image(redBlue, 40, 0, -10, 10));  // covers x 20..40, blue on the left
    auto flipped = root.addChild(std::make_shared<Container>());
    flipped->setX(40);
    flipped->setY(20);
    flipped->setScaleX(-1);
    flipped->addChild(image(redBlue, 0, 0, 10, 10));  // mirrored with its container: x 20..40
    root.addChild(image(pixels(1, 2, {0xFFFF0000, 0xFF0000FF}), 0, 60, 10, -10));  // upside down: y 40..60
    canvas.render(root);
    snapshot("mirror");
    EXPECT_TRUE(rgbNear(canvas.rgb(25, 5), 0x0000FF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(35, 5), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(15, 5), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(25, 25), 0x0000FF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(35, 25), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 45), 0x0000FF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 55), 0xFF0000, 0));
}

TEST_F(SdlRendererTest, RotationTurnsClockwiseAboutTheNodeOrigin) {
    // Four texels along x, turned a quarter clockwise at (30, 4): they run down from y 4, at x 26..30.
    auto strip = image(pixels(4, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}), 30, 4, 10, 4);
    strip->setRotation(90);
    root.addChild(strip);
    // A white square turned by 45 degrees about its top corner at (48, 4).
    auto diamond = image(pixels(1, 1, {0xFFFFFFFF}), 48, 4, 10, 10);
    diamond->setRotation(45);
    root.addChild(diamond);
    // A rotated fill.
    auto turned = root.addChild(filled(0xFFFF00, {{0, 0, 20, 6}}));
    turned->setX(10);
    turned->setY(50);
    turned->setRotation(-30);
    canvas.render(root);
    snapshot("rotation");
    EXPECT_TRUE(rgbNear(canvas.rgb(28, 8), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(28, 18), 0x00FF00, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(28, 28), 0x0000FF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(28, 38), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(32, 18), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(24, 18), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(48, 11), 0xFFFFFF, 0));   // down the diamond's middle
    EXPECT_TRUE(rgbNear(canvas.rgb(56, 5), BACKGROUND, 0));  // where the unturned square would be
    EXPECT_TRUE(rgbNear(canvas.rgb(20, 47), 0xFFFF00, 0));   // (10, 3) of the fill, turned up
    EXPECT_TRUE(rgbNear(canvas.rgb(20, 53), BACKGROUND, 0));
}

TEST_F(SdlRendererTest, ShearedQuadsStillLandWhereTheMatrixPutsThem) {
    // A turned child of an unevenly scaled parent.
    auto parent = root.addChild(std::make_shared<Container>());
    parent->setX(32);
    parent->setY(10);
    parent->setScaleX(2);
    auto square = parent->addChild(image(pixels(1, 1, {0xFF00FF00}), 0, 0, 10, 10));
    square->setRotation(45);
    canvas.render(root);
    snapshot("shear");
    // The square's centre (5, 5) turns to (0, 7.07), then doubles in x only.
    EXPECT_TRUE(rgbNear(canvas.rgb(32, 17), 0x00FF00, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(32, 4), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(42, 17), 0x00FF00, 0));  // stretched sideways, to x 46
    EXPECT_TRUE(rgbNear(canvas.rgb(50, 17), BACKGROUND, 0));
}

TEST_F(SdlRendererTest, SmoothingChoosesLinearOrNearestPerNode) {
    // One buffer shown both ways in the same frame.
    auto blackWhite = pixels(2, 1, {0xFF000000, 0xFFFFFFFF});
    auto sharp = root.addChild(image(blackWhite, 0, 0, 30, 10));
    auto smooth = root.addChild(image(blackWhite, 0, 20, 30, 10));
    smooth->setSmoothing(true);
    sharp->setSmoothing(false);
    canvas.render(root);
    snapshot("smoothing");
    int sharpGreys = 0, smoothGreys = 0;
    for (int x = 0; x < 60; ++x) {
        const std::uint32_t s = canvas.rgb(x, 5) & 0xFF, l = canvas.rgb(x, 25) & 0xFF;
        sharpGreys += s != 0 && s != 0xFF;
        smoothGreys += l > 0x20 && l < 0xE0;
    }
    EXPECT_EQ(sharpGreys, 0);
    EXPECT_GT(smoothGreys, 10);
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 5), 0x000000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(55, 5), 0xFFFFFF, 0));
    EXPECT_EQ(canvas.renderer().textureCount(), 1u);
}

TEST_F(SdlRendererTest, PixelSnappingRoundsTheDevicePosition) {
    auto white = pixels(1, 1, {0xFFFFFFFF});
    auto always = root.addChild(image(white, 10.6, 10.6));
    always->setPixelSnapping(PixelSnapping::Always);
    auto autoAtScaleOne = root.addChild(image(white, 20.6, 10.6));
    autoAtScaleOne->setPixelSnapping(PixelSnapping::Auto);
    // Always also snaps a scaled image: 2 x 2 at (30.6, 10.6) becomes 31..33.
    auto scaled = root.addChild(image(white, 30.6, 10.6, 2, 2));
    scaled->setPixelSnapping(PixelSnapping::Always);
    canvas.render(root);
    snapshot("snapping");
    EXPECT_TRUE(rgbNear(canvas.rgb(11, 11), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(10, 10), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(21, 11), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(20, 10), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(31, 11), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(32, 12), 0xFFFFFF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(33, 13), BACKGROUND, 0));
}

TEST_F(SdlRendererTest, TileMapsAreClippedToTheirDeclaredSize) {
    // An 8 x 8 sheet: a red tile on the left half, a green one on the right.
    auto sheet = std::make_shared<PixelBuffer>(8, 4, true, 0xFFFF0000);
    sheet->fillRect({4, 0, 4, 4}, 0xFF00FF00);
    auto tiles = std::make_shared<TileSet>(sheet);
    tiles->addRect({0, 0, 4, 4});
    tiles->addRect({4, 0, 4, 4});
    tiles->addRect({6, 0, 8, 4});  // runs off the sheet: cut to its 2 x 4 that exist

    // 10 x 6 at (2, 2), scale 2: tiles of 8 x 8 on screen, cut at x 22 and y 14.
    auto map = root.addChild(std::make_shared<TileMap>(10, 6, tiles, false));
    map->setX(2);
    map->setY(2);
    map->setScaleX(2);
    map->setScaleY(2);
    map->addTile(std::make_shared<Tile>(0, 0, 0));
    map->addTile(std::make_shared<Tile>(1, 4, 0));
    map->addTile(std::make_shared<Tile>(0, 8, 0));  // mostly outside: only 2 of its 4 columns show
    map->addTile(std::make_shared<Tile>(1, 0, 4));  // half below the cut
    map->addTile(std::make_shared<Tile>(7, 4, 4));  // no such rectangle: nothing

    // The same map turned a quarter: cut in its own space, at (60, 30).
    auto turned = root.addChild(std::make_shared<TileMap>(6, 6, tiles, false));
    turned->setX(60);
    turned->setY(30);
    turned->setScaleX(2);
    turned->setScaleY(2);
    turned->setRotation(90);
    turned->addTile(std::make_shared<Tile>(1, 0, 0, 2, 2));  // 8 x 8 tile in a 6 x 6 map
    auto offSheet = root.addChild(std::make_shared<TileMap>(20, 4, tiles, false));
    offSheet->setY(50);
    offSheet->addTile(std::make_shared<Tile>(2, 0, 0));
    canvas.render(root);
    snapshot("tilemap_clip");
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 5), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(13, 5), 0x00FF00, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(20, 5), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(23, 5), BACKGROUND, 0));  // cut at x = 2 + 10 * 2
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 13), 0x00FF00, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 15), BACKGROUND, 0));   // cut at y = 2 + 6 * 2
    EXPECT_TRUE(rgbNear(canvas.rgb(13, 13), BACKGROUND, 0));  // the tile without a rectangle
    // Turned: the map covers x 48..60, y 30..42.
    EXPECT_TRUE(rgbNear(canvas.rgb(54, 36), 0x00FF00, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(54, 44), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(46, 36), BACKGROUND, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(1, 51), 0x00FF00, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(3, 51), BACKGROUND, 0));
}

// Scaled nearest-neighbour tiles sample the same texels whether or not the map's edge cuts them:
// a map at a fractional position and scale whose tiles fit inside it draws like an image of the
// same pixels, and a map cut at its declared edge keeps the texels of the uncut one up to the edge.
TEST_F(SdlRendererTest, ClippingATileMapKeepsItsSampling) {
    // 4 x 4 texels, each its own colour.
    auto sheet = std::make_shared<PixelBuffer>(4, 4, true, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            sheet->setPixel32(x, y,
                              0xFF000000u | static_cast<std::uint32_t>(0x40 * x + 0x30) << 16 |
                                  static_cast<std::uint32_t>(0x40 * y + 0x30) << 8);
    auto tiles = std::make_shared<TileSet>(sheet);
    tiles->addRect({0, 0, 4, 4});
    auto mapOf = [&](double width, int count, double x, double y, double scale) {
        auto map = std::make_shared<TileMap>(width, 4, tiles, false);
        for (int i = 0; i < count; ++i)
            map->addTile(std::make_shared<Tile>(0, 4 * i, 0));
        map->setX(x);
        map->setY(y);
        map->setScaleX(scale);
        map->setScaleY(scale);
        return map;
    };
    struct Case {
        double x, y, scale;
    };
    for (const Case c : {Case{10.6, 7.4, 3.9}, Case{3.5, 2.5, 5.25}, Case{1.3, 20.7, 3}}) {
        SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ") scale " << c.scale);
        const int size = static_cast<int>(4 * c.scale) + 1;
        root.addChild(mapOf(4, 1, c.x, c.y, c.scale));
        canvas.render(root);
        std::vector<std::uint32_t> asMap;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                asMap.push_back(canvas.rgb(x, y));
        root.removeChildAt(0);
        root.addChild(image(sheet, c.x, c.y, c.scale, c.scale));
        canvas.render(root);
        root.removeChildAt(0);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                differing += asMap[static_cast<std::size_t>(y * 40 + x)] != canvas.rgb(x, y);
        EXPECT_EQ(differing, 0) << "of " << size * size << " pixels";
    }

    // Cut at 6 of 8 texels, 2.4 + 3 x 6 = 20.4 on the device.
    root.addChild(mapOf(8, 2, 2.4, 2, 3));
    canvas.render(root);
    std::vector<std::uint32_t> uncut;
    for (int x = 0; x < 32; ++x)
        uncut.push_back(canvas.rgb(x, 6));
    root.removeChildAt(0);
    root.addChild(mapOf(6, 2, 2.4, 2, 3));
    canvas.render(root);
    snapshot("tilemap_cut_sampling");
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(canvas.rgb(x, 6), uncut[static_cast<std::size_t>(x)]) << "at x " << x;
    EXPECT_TRUE(rgbNear(canvas.rgb(21, 6), BACKGROUND, 0));
}

// Tiles, and images, that touch in the display tree touch on screen at a fractional offset and
// scale: no pixel of the background between them, whether SDL draws in software or on a GPU (the
// window's renderer, which fills and samples by pixel centres). The tile's neighbours on the sheet
// are transparent, so sampling past its edge shows too.
TEST_F(SdlRendererTest, PiecesThatTouchLeaveNoGapsAtFractionalPlaces) {
    constexpr int COLUMNS = 4, ROWS = 3, SIDE = 3;
    auto sheet = std::make_shared<PixelBuffer>(3 * SIDE, 3 * SIDE, true, 0);
    sheet->fillRect({SIDE, SIDE, SIDE, SIDE}, 0xFFFF0000);
    auto tiles = std::make_shared<TileSet>(sheet);
    tiles->addRect({SIDE, SIDE, SIDE, SIDE});
    auto texels = std::make_shared<PixelBuffer>(SIDE, SIDE, true, 0xFFFF0000);

    struct Case {
        const char* name;
        double x, y, scale;
    };
    const Case cases[] = {
        {"half pixel, scale 2", 10.5, 20.5, 2},
        {"fractional scale", 10.3, 20.7, 2.5},
        {"mirrored", 50.5, 50.5, -2.5},
    };
    testing_support::WindowCanvas window(64, 64, BACKGROUND);
    for (const Case& c : cases) {
        auto map = std::make_shared<TileMap>(COLUMNS * SIDE, ROWS * SIDE, tiles, false);
        auto images = std::make_shared<Container>();
        for (int row = 0; row < ROWS; ++row)
            for (int col = 0; col < COLUMNS; ++col) {
                map->addTile(std::make_shared<Tile>(0, col * SIDE, row * SIDE));
                images->addChild(image(texels, col * SIDE, row * SIDE));
            }
        // Pixels whose centres lie a pixel or more inside the pieces' union.
        const double x0 = std::min(c.x, c.x + COLUMNS * SIDE * c.scale),
                     x1 = std::max(c.x, c.x + COLUMNS * SIDE * c.scale);
        const double y0 = std::min(c.y, c.y + ROWS * SIDE * c.scale),
                     y1 = std::max(c.y, c.y + ROWS * SIDE * c.scale);
        auto gaps = [&](const auto& target) {
            int count = 0;
            for (int y = static_cast<int>(std::ceil(y0 + 0.5)); y + 0.5 <= y1 - 1; ++y)
                for (int x = static_cast<int>(std::ceil(x0 + 0.5)); x + 0.5 <= x1 - 1; ++x)
                    count += target.rgb(x, y) != 0xFF0000;
            return count;
        };
        for (const std::shared_ptr<DisplayObject>& pieces :
             {std::static_pointer_cast<DisplayObject>(map),
              std::static_pointer_cast<DisplayObject>(images)}) {
            SCOPED_TRACE(testing::Message() << c.name << (pieces == map ? ", tiles" : ", images"));
            pieces->setX(c.x);
            pieces->setY(c.y);
            pieces->setScaleX(c.scale);
            pieces->setScaleY(c.scale);
            Container scene;
            scene.addChild(pieces);
            canvas.render(scene);
            window.render(scene);
            EXPECT_EQ(gaps(canvas), 0) << "in software";
            EXPECT_EQ(gaps(window), 0) << "on the GPU";
            scene.removeChild(pieces.get());
        }
    }
    writeSnapshot(window, "renderer_touching_pieces_window");
}

TEST_F(SdlRendererTest, ChangedBuffersAreUploadedAgainAndDisposedOnesDrawNothing) {
    auto buffer = pixels(1, 1, {0xFFFF0000});
    root.addChild(image(buffer, 0, 0, 10, 10));
    canvas.render(root);
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 5), 0xFF0000, 0));

    buffer->setPixel32(0, 0, 0xFF00FF00);
    canvas.render(root);
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 5), 0x00FF00, 0));

    buffer->lock();
    buffer->setPixel32(0, 0, 0xFF0000FF);
    buffer->unlock();
    canvas.render(root);
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 5), 0x0000FF, 0));
    EXPECT_EQ(canvas.renderer().textureCount(), 1u);

    buffer->dispose();
    canvas.render(root);
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 5), BACKGROUND, 0));
    EXPECT_EQ(canvas.renderer().textureCount(), 0u);
}

TEST_F(SdlRendererTest, TexturesOfDroppedBuffersAreFreed) {
    auto img = root.addChild(image(pixels(1, 1, {0xFFFF0000}), 0, 0, 10, 10));
    canvas.render(root);
    EXPECT_EQ(canvas.renderer().textureCount(), 1u);
    // A new buffer (maybe at the dropped one's address) must not inherit the old texture.
    img->setBuffer(pixels(1, 1, {0xFF00FF00}));
    canvas.render(root);
    EXPECT_TRUE(rgbNear(canvas.rgb(5, 5), 0x00FF00, 0));
    EXPECT_EQ(canvas.renderer().textureCount(), 1u);
}

TEST_F(SdlRendererTest, NonFiniteOrHugeTransformsAreSkipped) {
    auto white = pixels(1, 1, {0xFFFFFFFF});
    auto bad = [&](auto spoil) {
        auto node = root.addChild(image(white, 0, 0, 64, 64));
        spoil(*node);
    };
    bad([](Image& n) { n.setX(NaN); });
    bad([](Image& n) { n.setScaleY(INF); });
    bad([](Image& n) { n.setRotation(NaN); });
    bad([](Image& n) { n.setAlpha(NaN); });
    bad([](Image& n) { n.setScaleX(1e300); });
    auto squashed = root.addChild(std::make_shared<Container>());
    squashed->setScaleX(0);
    squashed->setScaleY(0);
    auto inside = squashed->addChild(std::make_shared<Container>());
    inside->setScaleX(INF);  // 0 * inf
    inside->addChild(image(white, 0, 0, 64, 64));
    auto bigFill = root.addChild(filled(0x00FF00, {{-1e12, -1e12, 2e12, 2e12}, {10, 10, 10, 10}}));
    bigFill->setAlpha(0.5);
    root.addChild(image(pixels(1, 1, {0xFFFF0000}), 40, 40, 10, 10));  // a sound sibling still shows
    canvas.render(root);
    snapshot("non_finite");
    EXPECT_TRUE(rgbNear(canvas.rgb(45, 45), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(2, 2), 0x20BF60, 2));      // the huge fill, half over the background
    EXPECT_TRUE(rgbNear(canvas.rgb(15, 15), BACKGROUND, 0));  // its hole
}

TEST(SdlRendererScene, AGameLikeSceneAtScaleThree) {
    OffscreenCanvas canvas(480, 480, 0xA1ADB3);
    Container stage;
    auto scene = stage.addChild(std::make_shared<Container>());
    scene->setScaleX(3);
    scene->setScaleY(3);

    // Ground: a checkerboard of wall and floor tiles, 60 x 48, so its last column is cut.
    auto sheet = std::make_shared<PixelBuffer>(16, 8, true, 0xFF806040);
    sheet->fillRect({8, 0, 8, 8}, 0xFFC0A080);
    auto tiles = std::make_shared<TileSet>(sheet);
    tiles->addRect({0, 0, 8, 8});
    tiles->addRect({8, 0, 8, 8});
    auto ground = scene->addChild(std::make_shared<TileMap>(60, 48, tiles, false));
    ground->setX(8);
    ground->setY(8);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col)
            ground->addTile(std::make_shared<Tile>((row + col) % 2, col * 8, row * 8));

    // A soft shadow multiplied over it: clear at the corners, dark blue-black in the middle.
    auto shade = std::make_shared<PixelBuffer>(4, 3, true, 0x80000040);
    for (int x : {0, 3})
        for (int y : {0, 2})
            shade->setPixel32(x, y, 0x00FFFFFF);
    auto shadow = scene->addChild(image(shade, 8, 8, 16, 16));
    shadow->setSmoothing(true);
    shadow->setBlendMode(BlendMode::Multiply);

    // A figure facing left, an additive glow, and a fog with a hole at the bottom.
    scene->addChild(image(pixels(2, 1, {0xFFFF0000, 0xFF0000FF}), 100, 20, -4, 4));
    auto glow = scene->addChild(filled(0x404040, {{0, 0, 10, 10}}));
    glow->setX(100);
    glow->setY(40);
    glow->setBlendMode(BlendMode::Add);
    scene->addChild(filled(0x000000, {{0, 120, 160, 40}, {60, 130, 20, 20}}, 0.5));

    canvas.render(stage);
    writeSnapshot(canvas, "renderer_scene");
    EXPECT_TRUE(rgbNear(canvas.rgb(48, 48), 0x806040, 2));   // under a clear corner of the shadow
    EXPECT_TRUE(rgbNear(canvas.rgb(96, 96), 0x403028, 2));   // under its middle: darker and bluer
    EXPECT_TRUE(rgbNear(canvas.rgb(201, 40), 0xC0A080, 0));  // the cut column, inside
    EXPECT_TRUE(rgbNear(canvas.rgb(207, 40), 0xA1ADB3, 0));  // and past the cut
    EXPECT_TRUE(rgbNear(canvas.rgb(282, 66), 0x0000FF, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(294, 66), 0xFF0000, 0));
    EXPECT_TRUE(rgbNear(canvas.rgb(315, 135), 0xE1EDF3, 1));
    EXPECT_TRUE(rgbNear(canvas.rgb(100, 420), 0x50565A, 2));
    EXPECT_TRUE(rgbNear(canvas.rgb(210, 420), 0xA1ADB3, 0));  // the fog's hole
}

}  // namespace
