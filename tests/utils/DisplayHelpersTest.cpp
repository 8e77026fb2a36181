/*
 * Tests DisplayObjectExtender's placement and stage-activation helpers and BitmapUtils' image and
 * colour factories, using images registered through AssetFixture's addImage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Container.h"
#include "platform/Image.h"
#include "platform/Stage.h"
#include "support/AssetFixture.h"
#include "utils/BitmapUtils.h"
#include "utils/DisplayObjectExtender.h"

using torvane::utils::BitmapUtils;
using torvane::utils::DisplayObjectExtender;

namespace {

class DisplayHelpersTest : public testing_support::AssetFixture {};

// With a 7 x 9 image, centerX gives -3.5 without rounding, and at scale 2 the width is 14, so it
// gives -7. Calling center twice gives the same result, so it places from the bounds rather than
// shifting the current x. right and bottom move by the full width and height.
TEST_F(DisplayHelpersTest, CentringUsesTheScaledBoundsAndIsNotRounded) {
    addImage("rune", 7, 9);
    auto img = BitmapUtils::create("rune");
    DisplayObjectExtender::centerX(*img);
    EXPECT_EQ(img->x(), -3.5);
    img->setScaleX(2);
    DisplayObjectExtender::centerX(*img);
    EXPECT_EQ(img->x(), -7);
    img->setScaleX(1);
    DisplayObjectExtender::center(*img);
    DisplayObjectExtender::center(*img);
    EXPECT_EQ(img->x(), -3.5);
    EXPECT_EQ(img->y(), -4.5);
    DisplayObjectExtender::right(*img);
    DisplayObjectExtender::bottom(*img);
    EXPECT_EQ(img->x(), -7);
    EXPECT_EQ(img->y(), -9);
}

TEST_F(DisplayHelpersTest, OnActivateReportsJoiningAndLeavingTheStage) {
    auto stage = std::make_shared<platform::Stage>();
    auto holder = std::make_shared<platform::Container>();
    auto node = std::make_shared<platform::Container>();
    std::vector<bool> heard;
    // Adding the node to a holder that is off the stage reports nothing; adding the holder to the
    // stage and removing it again reports true, then false.
    DisplayObjectExtender::onActivate(*node, [&](bool active) { heard.push_back(active); });
    holder->addChild(node);
    EXPECT_TRUE(heard.empty());
    stage->addChild(holder);
    stage->removeChild(holder.get());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    auto already = std::make_shared<platform::Container>();
    stage->addChild(already);
    std::vector<bool> none;
    // Subscribing to a node that is already on the stage does not report its current state.
    DisplayObjectExtender::onActivate(*already, [&](bool active) { none.push_back(active); });
    EXPECT_TRUE(none.empty()) << "nothing at subscription";
}

TEST_F(DisplayHelpersTest, OnActivateBoundToItsNodeDoesNotKeepItAlive) {
    struct Watcher : platform::Container {
        std::vector<bool> heard;
        void onStage(bool active) { heard.push_back(active); }
    };
    auto stage = std::make_shared<platform::Stage>();
    auto node = std::make_shared<Watcher>();
    // The node passes itself as the owner of the bound member; the expired check below shows that
    // the subscription does not keep it alive.
    DisplayObjectExtender::onActivate(*node, node, &Watcher::onStage);
    stage->addChild(node);
    stage->removeChild(node.get());
    EXPECT_EQ(node->heard, (std::vector<bool>{true, false}));

    std::weak_ptr<Watcher> weak = node;
    node.reset();
    EXPECT_TRUE(weak.expired()) << "a node listening to its own stage events must still be freed";
}

TEST_F(DisplayHelpersTest, ImagesShareTheAssetBufferAndColoursAreCached) {
    addImage("title", 62, 60);
    auto a = BitmapUtils::create("title");
    auto b = BitmapUtils::create("title");
    // These are two Image objects over one buffer, and both have the defaults checked below: no
    // smoothing, and pixel snapping always on.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->buffer(), b->buffer());
    EXPECT_FALSE(a->smoothing());
    EXPECT_EQ(a->pixelSnapping(), platform::PixelSnapping::Always);

    auto grey = BitmapUtils::getColor(0xA1ADB3);
    EXPECT_EQ(grey, BitmapUtils::getColor(0xA1ADB3));
    EXPECT_NE(grey, BitmapUtils::getColor(0xFFCC66));
    EXPECT_EQ(grey->getPixel32(0, 0), 0xFFA1ADB3u);
    // Only the low 24 bits count, so 0x12345678 becomes opaque 0x345678.
    EXPECT_EQ(BitmapUtils::getColor(0x12345678)->getPixel32(0, 0), 0xFF345678u) << "always opaque";
}

// An unknown name gives a zero-sized image, not a null pointer.
TEST_F(DisplayHelpersTest, MissingAssetGivesAnEmptyImage) {
    auto img = BitmapUtils::create("nope");
    EXPECT_EQ(img->width(), 0);
    EXPECT_EQ(img->height(), 0);
}

}  // namespace
