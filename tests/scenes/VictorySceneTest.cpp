#include "scenes/VictoryScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pellam/Game.h"
#include "platform/EvenOdd.h"
#include "platform/MouseEvent.h"
#include "scenes/EndScreenFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedRandom.h"
#include "support/TestExit.h"
#include "support/TreeDump.h"
#include "utils/Make.h"
#include "utils/Updater.h"
#include "visuals/Swirl.h"

namespace {

using platform::Rect;
using scenes_testing::EndScreenFixture;
using scenes_testing::Quiet;
using testing_support::ScopedRandom;
using testing_support::SeededRandom;
using torvane::pellam::Game;
using torvane::pellam::sceneClass;
using torvane::utils::Updater;
using torvane::vael::scenes::VictoryScene;
using torvane::vael::visuals::Swirl;

class VictorySceneTest : public EndScreenFixture {};

// Gold over the whole screen, the additive swirl layer and the picture in the middle, and the
// blue frame with its hole one pixel inside the picture. A picture too small for that ring (a
// missing one measures 0 x 0) leaves the frame whole rather than cutting a reversed hole.
TEST_F(VictorySceneTest, FrameWithAHoleOnePixelInsideThePicture) {
    struct Case {
        const char* name;
        struct {
            int w, h;  // 0 x 0: no such picture
        } picture;
        struct {
            double width, height;
        } screen;
        const char* middle;  // the swirl layer's and the picture's lines
        std::vector<Rect> frame;
    };
    const Case cases[] = {
        {"the player's screen",
         {100, 60},
         {160, 160},
         "  Container x=30 y=50 sx=1 sy=1 rot=0 alpha=1 add\n"
         "  Image x=30 y=50 sx=1 sy=1 rot=0 alpha=1\n",
         // The hole (31, 51, 98, 58): the picture's outer ring lies under the frame.
         {{0, 0, 160, 51}, {0, 51, 31, 58}, {129, 51, 31, 58}, {0, 109, 160, 51}}},
        {"an odd leftover",
         {100, 60},
         {161, 120},
         "  Container x=30.5 y=30 sx=1 sy=1 rot=0 alpha=1 add\n"
         "  Image x=30.5 y=30 sx=1 sy=1 rot=0 alpha=1\n",
         {}},
        {"no picture",
         {0, 0},
         {160, 160},
         "  Container x=80 y=80 sx=1 sy=1 rot=0 alpha=1 add\n"
         "  Image x=80 y=80 sx=1 sy=1 rot=0 alpha=1\n",
         {{0, 0, 160, 160}}},
        {"a picture of one pixel",
         {1, 1},
         {160, 160},
         "  Container x=79.5 y=79.5 sx=1 sy=1 rot=0 alpha=1 add\n"
         "  Image x=79.5 y=79.5 sx=1 sy=1 rot=0 alpha=1\n",
         {{0, 0, 160, 160}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        library = std::make_shared<platform::AssetLibrary>();
        assets.use(library);
        if (c.picture.w > 0) addImage("blue_sky", c.picture.w, c.picture.h);
        testing_support::LogCapture log;  // the missing picture's warning
        auto screen = torvane::utils::make<VictoryScene>();
        screen->setSize(c.screen.width, c.screen.height);

        const std::string size = std::to_string(static_cast<int>(c.screen.width)) +
                                 " sy=" + std::to_string(static_cast<int>(c.screen.height));
        EXPECT_EQ(testing_support::dumpTree(*screen),
                  "VictoryScene x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
                  "  Image x=0 y=0 sx=" +
                      size + " rot=0 alpha=1\n" + c.middle +
                      "  Container x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
                      "  Fader x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
                      "    Image x=0 y=0 sx=" +
                      size + " rot=0 alpha=1\n");
        EXPECT_EQ(screen->bg->buffer()->getPixel32(0, 0), 0xFFFFCC66u);

        ASSERT_EQ(screen->padding->graphics().fills().size(), 1u);
        const auto& fill = screen->padding->graphics().fills()[0];
        EXPECT_EQ(fill.color, VictoryScene::BLUE);
        EXPECT_EQ(fill.alpha, 1);
        ASSERT_EQ(fill.rects.size(), 2u);
        EXPECT_EQ(fill.rects[0], (Rect{0, 0, c.screen.width, c.screen.height}));
        const Rect& hole = fill.rects[1];
        EXPECT_GE(hole.width, 0);
        EXPECT_GE(hole.height, 0);
        if (!c.frame.empty()) {
            EXPECT_EQ(platform::evenOddRegion(fill.rects), c.frame);
        }
        if (c.picture.w > 2) {
            EXPECT_EQ(hole, (Rect{screen->text->x() + 1, screen->text->y() + 1, c.picture.w - 2.0,
                                  c.picture.h - 2.0}));
        }
    }
}

// Each swirl waits r x (swirls in the layer) x 0.125 s for the next; a wait of 0 ends on the next
// frame. The swirls are spread over the picture by draws and live four seconds.
TEST_F(VictorySceneTest, TheSwirlChainWaitsLongerTheMoreSwirlsPlay) {
    // Per swirl: x, y, the swirl's own four, the delay.
    ScopedRandom random({0.5, 0.5, 0, 0, 0, 0, 0,    //
                         0.1, 0.2, 0, 0, 0, 0, 0,    //
                         1,   1,   0, 0, 0, 0, 0.5,  //
                         0.3, 0.9, 0, 0, 0, 0, 1});
    auto screen = open<VictoryScene>();
    ASSERT_NE(screen, nullptr);
    const auto& layer = *screen->swirls;
    // Two swirls: one on activation, its zero wait ended on the game's first frame.
    ASSERT_EQ(layer.numChildren(), 2);
    tick(0.001);
    ASSERT_EQ(layer.numChildren(), 3) << "zero wait: the next frame";
    tick(0.1);
    tick(0.08);
    EXPECT_EQ(layer.numChildren(), 3) << "0.5 x 3 x 0.125 = 0.1875 s not yet passed";
    tick(0.007);
    EXPECT_EQ(layer.numChildren(), 3);
    tick(0.001);
    ASSERT_EQ(layer.numChildren(), 4) << "0.1875 s passed";
    EXPECT_EQ(random->left(), 0u);

    const double where[][2] = {{50, 30}, {10, 12}, {100, 60}, {30, 54}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(layer.getChildAt(i)->x(), where[i][0]) << i;
        EXPECT_DOUBLE_EQ(layer.getChildAt(i)->y(), where[i][1]) << i;
    }
    // Scale 0.5 + ratio with these draws: the first swirl is 0.189 s into a four-second life.
    EXPECT_DOUBLE_EQ(layer.getChildAt(0)->scaleX(), 0.5 + 0.189 / 4);
}

TEST_F(VictorySceneTest, EachKeyOrPressRestartsTheFadeToTheTitle) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<double> switches;
    };
    const Case cases[] = {
        {"a key during the fade-in", {{0, Input::KeyDown}}, {1.0}},
        {"a press during the fade-in, on the cover", {{0.2, Input::Press}}, {1.2}},
        {"a press after the fade-in, on the plate", {{1.5, Input::Press}}, {2.5}},
        {"two keys half a second apart", {{0.5, Input::KeyDown}, {1.0, Input::KeyDown}}, {2.0}},
        {"a key release alone", {{0.5, Input::KeyUp}, {1.5, Input::KeyUp}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeededRandom random(7);
        open<VictoryScene>();
        expectSwitches(c.steps, c.switches);
    }
}

TEST_F(VictorySceneTest, EscapeQuits) {
    SeededRandom random(3);
    open<VictoryScene>();
    EXPECT_THROW(stage().key(27, true), testing_support::TestExit);
}

// The wait still pending when the screen leaves finds it off the stage and makes nothing.
TEST_F(VictorySceneTest, TheChainEndsWhenTheScreenLeavesTheStage) {
    ScopedRandom random({0, 0, 0, 0, 0, 0, 0,  //
                         0, 0, 0, 0, 0, 0, 1});
    auto screen = open<VictoryScene>();
    ASSERT_EQ(screen->swirls->numChildren(), 2);
    EXPECT_EQ(random->left(), 0u) << "the next swirl is 0.25 s away";
    Game::switchScene(sceneClass<Quiet>());
    tick(0.3);
    EXPECT_EQ(screen->stage(), nullptr);
    EXPECT_EQ(screen->swirls->numChildren(), 2) << "no swirl after leaving";
    tick(4);
    EXPECT_EQ(screen->swirls->numChildren(), 0) << "the last swirls finish off screen";
    EXPECT_EQ(Swirl::pool.recycled.size(), 2u);
    EXPECT_EQ(Updater::get_tick().size(), 1u) << "only the current screen's update is on the tick";
}

// Nothing the screen set up outlives it: once the fade's end switched to the title, the screen
// and its nodes are gone at the end of that frame; its pending wait ends unheard, its swirls
// finish and go back to their pool, and nothing is left on the tick.
TEST_F(VictorySceneTest, ALeftScreenIsFreedWithEverythingItStarted) {
    SeededRandom random(5);
    std::weak_ptr<VictoryScene> screen = open<VictoryScene>();
    std::weak_ptr<platform::Image> text = screen.lock()->text;
    std::weak_ptr<platform::Container> layer = screen.lock()->swirls;
    std::weak_ptr<platform::Container> padding = screen.lock()->padding;
    std::weak_ptr<torvane::vael::visuals::Fader> fader = screen.lock()->fader;

    tick(1.5);
    stage().pressPointer(5, 5);
    tick(0.95);
    ASSERT_FALSE(screen.expired());
    tick(0.05);
    ASSERT_TRUE(onTitle());
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(text.expired());
    EXPECT_TRUE(layer.expired());
    EXPECT_TRUE(padding.expired());
    EXPECT_TRUE(fader.expired());

    Game::switchScene(sceneClass<Quiet>());
    const std::size_t swirlsMade = Swirl::pool.recycled.size();
    for (int i = 0; i < 50; ++i)
        tick(0.1);
    EXPECT_EQ(Updater::get_tick().size(), 1u) << "only the current screen's update is on the tick";
    EXPECT_GT(Swirl::pool.recycled.size(), swirlsMade) << "the swirls still playing came back to their pool";
}

}  // namespace
