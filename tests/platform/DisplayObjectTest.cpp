/*
 * Tests measurement and pointer mapping of display objects. getBounds and contentBounds give the
 * axis-aligned box of a node's content after transforms, and width and height read that box. Size
 * setters change the scale instead. mouseX and mouseY map the stage pointer back through each
 * ancestor's transform. A final test checks that liveCount tracks display objects while they
 * exist.
 */
#include "platform/DisplayObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Container.h"
#include "platform/Image.h"
#include "platform/Stage.h"
#include "platform/TileMap.h"

namespace platform {
namespace {

std::shared_ptr<Image> image(int w, int h) {
    return std::make_shared<Image>(std::make_shared<PixelBuffer>(w, h));
}

void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

// Two 176 x 176 tile maps at the origin and an 11 x 11 picture at scale 16 one step lower.
TEST(MeasuredSizeTest, TerrainLikeViewMeasures176By178) {
    // The shadow is 11 * 16 = 176 square at y = 2, so it spans 2..178 and pushes the height past
    // the maps while the width stays 176.
    auto view = std::make_shared<Container>();
    view->addChild(std::make_shared<TileMap>(176, 176));
    view->addChild(std::make_shared<TileMap>(176, 176));
    auto shadow = view->addChild(image(11, 11));
    shadow->setScaleX(16);
    shadow->setScaleY(16);
    shadow->setY(2);
    EXPECT_EQ(view->width(), 176);
    EXPECT_EQ(view->height(), 178);
}

TEST(MeasuredSizeTest, ChildTransformsGiveAxisAlignedBoundsInTheParent) {
    const double diagonal = 12 / std::sqrt(2.0);  // a 7 x 5 box turned 45 degrees: (7 + 5) / sqrt 2
    struct Case {
        const char* name;
        double x, y, scaleX, scaleY, rotation;
        Rect bounds;
    };
    // A mirror with scaleX -1 spans -7..0. scaleY -3 spans -15..0 with width 14. A quarter turn
    // maps the 7 x 5 box to x -5..0 and y 0..7, and a half turn at x = 10 gives x 3..10 and y
    // -5..0.
    for (const Case& c : {
             Case{"plain", 0, 0, 1, 1, 0, {0, 0, 7, 5}},
             Case{"moved", 3, -2, 1, 1, 0, {3, -2, 7, 5}},
             Case{"mirrored", 0, 0, -1, 1, 0, {-7, 0, 7, 5}},
             Case{"flipped and stretched", 0, 0, 2, -3, 0, {0, -15, 14, 15}},
             Case{"quarter turn", 0, 0, 1, 1, 90, {-5, 0, 5, 7}},
             Case{"half turn, moved", 10, 0, 1, 1, 180, {3, -5, 7, 5}},
             Case{"eighth turn", 0, 0, 1, 1, 45, {-5 / std::sqrt(2.0), 0, diagonal, diagonal}},
         }) {
        SCOPED_TRACE(c.name);
        auto parent = std::make_shared<Container>();
        auto child = parent->addChild(image(7, 5));
        child->setX(c.x);
        child->setY(c.y);
        child->setScaleX(c.scaleX);
        child->setScaleY(c.scaleY);
        child->setRotation(c.rotation);
        expectRectNear(child->getBounds(), c.bounds);
        expectRectNear(parent->contentBounds(), c.bounds);
        EXPECT_NEAR(child->width(), c.bounds.width, 1e-9);
        EXPECT_NEAR(child->height(), c.bounds.height, 1e-9);
    }
}

TEST(MeasuredSizeTest, ContainerIsTheUnionOfFillsAndVisibleNonEmptyChildren) {
    auto box = std::make_shared<Container>();
    EXPECT_EQ(box->width(), 0);  // empty
    EXPECT_EQ(box->height(), 0);

    auto mirrored = box->addChild(image(4, 4));
    mirrored->setScaleX(-1);  // spans -4..0
    auto nothing = box->addChild(std::make_shared<Image>());
    nothing->setX(100);  // 0 x 0: ignored wherever it is
    auto flat = box->addChild(image(0, 9));
    flat->setY(-50);  // no width: ignored
    auto hidden = box->addChild(image(50, 50));
    hidden->setVisible(false);
    auto faded = box->addChild(image(2, 2));
    faded->setAlpha(0);  // drawn at alpha 0: still counts
    faded->setY(6);
    // The union of the mirrored image (-4..0 by 0..4) and the faded one (0..2 by 6..8) is {-4, 0,
    // 6, 8}; the hidden and empty images add nothing.
    EXPECT_EQ(box->contentBounds(), (Rect{-4, 0, 6, 8}));

    // A fill counts at alpha 0 too; the 0..10 rectangle stretches the right edge from 2 to 10, so
    // the width becomes 14.
    box->graphics().beginFill(0, 0);
    box->graphics().drawRect(0, 0, 10, 2);
    box->graphics().drawRect(2, 0, 4, 2);  // a hole; it does not shrink the box
    box->graphics().endFill();
    EXPECT_EQ(box->contentBounds(), (Rect{-4, 0, 14, 8}));

    // scaleX -2 maps -4..10 to -20..8, and x = 100 moves that to 80..108, a width of 28.
    box->setScaleX(-2);
    box->setX(100);
    EXPECT_EQ(box->getBounds(), (Rect{80, 0, 28, 8}));
    EXPECT_EQ(box->width(), 28);
}

TEST(MeasuredSizeTest, BoundsInAnotherNodesSpace) {
    auto root = std::make_shared<Container>();
    auto a = root->addChild(std::make_shared<Container>());
    a->setX(10);
    a->setScaleX(2);
    auto b = root->addChild(std::make_shared<Container>());
    b->setY(5);
    auto pic = a->addChild(image(3, 3));
    pic->setX(1);
    EXPECT_EQ(pic->getBounds(pic.get()), (Rect{0, 0, 3, 3}));
    EXPECT_EQ(pic->getBounds(a.get()), (Rect{1, 0, 3, 3}));
    // In root's space, pic lands at 10 + 2 * 1 = 12 with width 3 * 2 = 6. b sits at y = 5, so the
    // same box is at y -5 in b's space.
    EXPECT_EQ(pic->getBounds(root.get()), (Rect{12, 0, 6, 3}));
    EXPECT_EQ(pic->getBounds(b.get()), (Rect{12, -5, 6, 3}));
}

TEST(MeasuredSizeTest, ImageWithoutPixelsMeasuresNothing) {
    EXPECT_EQ(Image().width(), 0);
    auto buffer = std::make_shared<PixelBuffer>(8, 4);
    Image shown(buffer);
    // A negative scale still gives a positive size: 4 * 3 = 12. After the buffer is disposed, the
    // image measures 0.
    shown.setScaleY(-3);
    EXPECT_EQ(shown.width(), 8);
    EXPECT_EQ(shown.height(), 12);
    buffer->dispose();
    EXPECT_EQ(shown.width(), 0);
}

TEST(MeasuredSizeTest, ImageSizeSettersSetTheScale) {
    struct Case {
        const char* name;
        int bufferW, bufferH;
        bool withBuffer;
        double wantW, wantH;
        double scaleX, scaleY;
        Rect bounds;
    };
    // setWidth divides the wanted size by the buffer size: 16 / 8 = 2 and 2 / 4 = 0.5, while -8 /
    // 8 = -1 puts the box at -8. With no buffer, or a buffer of zero width, the scale on that axis
    // stays 1; the height then scales alone, 16 / 4 = 4.
    for (const Case& c : {
             Case{"stretch", 8, 4, true, 16, 2, 2, 0.5, {0, 0, 16, 2}},
             Case{"negative mirrors about the origin", 8, 4, true, -8, -12, -1, -3, {-8, -12, 8, 12}},
             Case{"zero", 8, 4, true, 0, 4, 0, 1, {0, 0, 0, 4}},
             Case{"no buffer: nothing", 0, 0, false, 16, 16, 1, 1, {}},
             Case{"no width: only the height scales", 0, 4, true, 16, 16, 1, 4, {0, 0, 0, 16}},
         }) {
        SCOPED_TRACE(c.name);
        Image img(c.withBuffer ? std::make_shared<PixelBuffer>(c.bufferW, c.bufferH) : nullptr);
        img.setWidth(c.wantW);
        img.setHeight(c.wantH);
        EXPECT_EQ(img.scaleX(), c.scaleX);
        EXPECT_EQ(img.scaleY(), c.scaleY);
        EXPECT_EQ(img.getBounds(), c.bounds);
    }
}

TEST(MeasuredSizeTest, ContainerSizeSetterScalesItsContent) {
    Container box;
    // With no content, setWidth leaves the scale at 1.
    box.setWidth(50);  // nothing to scale
    EXPECT_EQ(box.scaleX(), 1);
    box.addChild(image(10, 4))->setX(5);
    // The child spans 5..15, so its content is 10 wide and 30 / 10 gives scale 3. The height of 4
    // with a wanted -2 gives -0.5, and the height reads back as 2.
    box.setWidth(30);
    box.setHeight(-2);
    EXPECT_EQ(box.scaleX(), 3);
    EXPECT_EQ(box.scaleY(), -0.5);
    EXPECT_EQ(box.width(), 30);
    EXPECT_EQ(box.height(), 2);
}

TEST(MouseTest, PointerInOwnCoordinatesThroughScaleAndOffset) {
    auto stage = std::make_shared<Stage>();
    auto scene = stage->addChild(std::make_shared<Container>());
    scene->setScaleX(3);
    scene->setScaleY(3);
    scene->setX(5);
    scene->setY(7);
    auto sprite = scene->addChild(std::make_shared<Container>());
    sprite->setX(10);
    sprite->setScaleX(-2);  // facing left

    // The scene maps (35 - 5) / 3 = 10 and (37 - 7) / 3 = 10, and the sprite maps (10 - 10) / -2 =
    // 0. After the press at (41, 7), the scene gets (41 - 5) / 3 = 12 and the sprite gets (12 -
    // 10) / -2 = -1.
    stage->setPointerPosition(35, 37);
    EXPECT_EQ(stage->mouseX(), 35);
    EXPECT_EQ(scene->mouseX(), 10);
    EXPECT_EQ(scene->mouseY(), 10);
    EXPECT_EQ(sprite->mouseX(), 0);
    EXPECT_EQ(sprite->mouseY(), 10);
    stage->pressPointer(41, 7);  // a press moves the pointer too
    EXPECT_EQ(scene->mouseX(), 12);
    EXPECT_EQ(sprite->mouseX(), -1);

    // A zero scale cannot be inverted, so the pointer maps to 0, as it also does for a node that
    // is not on a stage.
    scene->setScaleX(0);  // squashed: nothing maps back
    EXPECT_EQ(sprite->mouseX(), 0);
    auto offStage = std::make_shared<Container>();
    EXPECT_EQ(offStage->mouseX(), 0);
}

}  // namespace
}  // namespace platform

namespace {

TEST(LiveCountTest, CountsNodesThatExist) {
    // Counts are measured relative to the starting value, so objects alive from other code do not
    // matter. The parent and its child add 2 and are both gone once the scope ends.
    const std::size_t before = platform::DisplayObject::liveCount();
    {
        auto parent = std::make_shared<platform::Container>();
        parent->addChild(std::make_shared<platform::DisplayObject>());
        EXPECT_EQ(platform::DisplayObject::liveCount(), before + 2);
    }
    EXPECT_EQ(platform::DisplayObject::liveCount(), before);
}

}  // namespace
