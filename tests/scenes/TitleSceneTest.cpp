/*
 * Checks the title screen from several angles: its layout at different logical sizes, the order of
 * its children, and tiling the ground with unusable widths. It also covers key and pointer
 * handling, gated by the opening fade-in and the busy flag, the flame emitter driven by scripted
 * random draws, and freeing the screen once it is left. The fixture registers pictures of known
 * sizes and a fake ambience sound, and sets up an all-open 11 by 11 land so a run can start.
 * start() builds a game on the title screen and returns it, and press() moves logical points into
 * stage coordinates by the scene's offset.
 */
#include "scenes/TitleScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gameobjects/FakeSounds.h"
#include "gameobjects/SFX.h"
#include "gameobjects/Saga.h"
#include "pellam/Game.h"
#include "platform/AssetLibrary.h"
#include "platform/Stage.h"
#include "scenes/FlameParticle.h"
#include "scenes/GameScene.h"
#include "support/GameFixture.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScopedSound.h"
#include "support/ScriptedRandom.h"
#include "support/TestExit.h"
#include "support/TreeDump.h"
#include "utils/Updater.h"
#include "visuals/GridLand.h"

namespace {

using torvane::pellam::Game;
using torvane::pellam::sceneClass;
using torvane::utils::Updater;
using torvane::vael::SFX;
using torvane::vael::gameobjects::Saga;
using torvane::vael::scenes::FlameParticle;
using torvane::vael::scenes::GameScene;
using torvane::vael::scenes::TitleScene;

// The picture sizes the layout expectations are derived from.
constexpr int TITLE_W = 62, TITLE_H = 60, HERO_W = 40, HERO_H = 64, GROUND_W = 16, GROUND_H = 8;

class TitleSceneTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        Saga::setLandFactory([](std::int32_t) {
            return std::make_shared<visuals_testing::GridLand>(
                11, 11, std::vector<std::string>(11, std::string(11, '.')));
        });
        sounds = std::make_shared<rules_testing::SoundLog>();
        assets.addImage("title", TITLE_W, TITLE_H);
        assets.addImage("title_hero", HERO_W, HERO_H);
        assets.addImage("ground", GROUND_W, GROUND_H);
        assets.library()->addSound("ambience",
                                   std::make_shared<rules_testing::FakeSound>(sounds, "ambience"));
    }

    std::shared_ptr<TitleScene> start() {
        makeGame<Game>(sceneClass<TitleScene>());
        return std::dynamic_pointer_cast<TitleScene>(Game::scene);
    }
    // Presses the stage at a point of the scene's logical space (the test game scales by 1).
    void press(const TitleScene& scene, double x, double y) {
        stage().pressPointer(scene.x() + x, scene.y() + y);
    }
    void key(std::int32_t code, bool down = true) { stage().key(code, down); }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedSound sfx;
    testing_support::ScopedRun run;
    std::shared_ptr<rules_testing::SoundLog> sounds;
};

TEST_F(TitleSceneTest, LayoutFollowsTheLogicalSize) {
    struct Case {
        double w, h;
        double heroX, heroY, titleX, groundY;
        int tiles;
    };
    const double third = 500.0 / 3;
    // The table follows hero x = floor(w/4), hero y = h - 66, ground y = h - GROUND_H and tiles =
    // floor(w/16) + 1; for example, at 800/3 wide that gives floor(66.67) = 66 and floor(16.67) +
    // 1 = 17. The title's x is the width less 62 and a margin that grows with the width, from 6 at
    // 144 to 12 at 288.
    for (const Case& c : std::vector<Case>{
             {160, 160, 40, 94, 91, 152, 11},
             {144, 160, 36, 94, 76, 152, 10},
             {third, third, 41, third - 66, third - 7 - 62, third - 8, 11},
             {800.0 / 3, 200, 66, 134, 800.0 / 3 - 11 - 62, 192, 17},
             {288, 180, 72, 114, 214, 172, 19},
         }) {
        auto scene = start();
        scene->setSize(c.w, c.h);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(scene->hero->x(), c.heroX);
        EXPECT_DOUBLE_EQ(scene->hero->y(), c.heroY);
        EXPECT_EQ(scene->flame->x(), c.heroX);
        EXPECT_DOUBLE_EQ(scene->flame->y(), c.heroY);
        EXPECT_DOUBLE_EQ(scene->title->x(), c.titleX);
        EXPECT_EQ(scene->title->y(), 6);
        EXPECT_DOUBLE_EQ(scene->hoNewGame->x(), c.titleX);
        EXPECT_EQ(scene->hoNewGame->y(), 45);
        EXPECT_DOUBLE_EQ(scene->hoSound->x(), c.titleX + 11);
        EXPECT_EQ(scene->hoSound->y(), 56);
        EXPECT_DOUBLE_EQ(scene->ground->y(), c.groundY);
        ASSERT_EQ(scene->ground->numTiles(), c.tiles);
        EXPECT_EQ(scene->ground->getTileAt(c.tiles - 1)->x, (c.tiles - 1) * GROUND_W);
        EXPECT_EQ(scene->ground->declaredWidth(), static_cast<int>(c.w));
        EXPECT_EQ(scene->ground->declaredHeight(), GROUND_H);
        // Switching away and ticking once lets the frame end, so the old screen is let go before
        // the next case starts another.
        Game::switchScene(nullptr);
        tick(0);
    }
}

TEST_F(TitleSceneTest, ChildrenFromBottomToTop) {
    auto scene = start();
    scene->setSize(160, 160);
    std::string lines = testing_support::dumpTree(*scene);
    std::vector<std::string> order;
    // Bottom to top: the ground's tile map comes first and the fader last, at index 6, so its
    // cover lies over everything.
    for (const char* what : {"TileMap", "Image", "Container", "Image", "Container", "Container", "Fader"}) {
        order.push_back(what);
    }
    std::vector<std::string> seen;
    for (const auto& child : scene->children()) {
        std::string line = testing_support::describeNode(*child);
        seen.push_back(line.substr(0, line.find(' ')));
    }
    EXPECT_EQ(seen, order) << lines;
    EXPECT_EQ(scene->getChildIndex(scene->ground.get()), 0);
    EXPECT_EQ(scene->getChildIndex(scene->fader.get()), 6);
}

TEST_F(TitleSceneTest, NoTilesWhenTheWidthOrTheGroundCellIsUnusable) {
    auto scene = start();
    // Infinite, NaN, zero and negative widths all leave the ground with no tiles.
    for (double w : {std::numeric_limits<double>::infinity(), std::nan(""), 0.0, -5.0}) {
        scene->setSize(w, 160);
        EXPECT_EQ(scene->ground->numTiles(), 0) << w;
    }
    Game::switchScene(nullptr);
    // Without a library, the second screen has no ground picture to tile.
    assets.use(nullptr);  // no ground picture at all
    auto bare = start();
    bare->setSize(160, 160);
    EXPECT_EQ(bare->ground->numTiles(), 0);
}

TEST_F(TitleSceneTest, KeysStartARunOnceSwitchSoundAndReleasesDoNothing) {
    auto scene = start();
    // Key releases are ignored: the sound stays on and no run starts.
    key(TitleScene::F2, false);
    key(TitleScene::F1, false);
    EXPECT_TRUE(SFX::get_on());
    EXPECT_FALSE(scene->busy);

    // Each F2 press toggles the sound, so starting from on, three presses leave it off.
    for (int i = 0; i < 3; ++i)
        key(TitleScene::F2);
    EXPECT_FALSE(SFX::get_on()) << "three presses switch three times";

    // Unlike pointer presses, F1 is taken even during the fade-in; level 0 shows that a new game
    // has begun.
    key(TitleScene::F1);  // during the opening fade-in: taken
    EXPECT_TRUE(scene->busy);
    EXPECT_EQ(Saga::level, 0) << "the run exists";
    key(TitleScene::F2);
    EXPECT_FALSE(SFX::get_on()) << "no sound switch while starting a run";

    // The fade-out lasts one second; the second F1, half way through, does not restart it, so the
    // play screen arrives on time.
    tick(0.5);
    key(TitleScene::F1);  // ignored: the fade-out is not restarted
    tick(0.5);
    EXPECT_NE(std::dynamic_pointer_cast<GameScene>(Game::scene), nullptr) << "one second after F1";
}

TEST_F(TitleSceneTest, EscapeQuitsEvenWhileARunIsStarting) {
    auto scene = start();
    key(TitleScene::F1);
    ASSERT_TRUE(scene->busy);
    // Quitting surfaces here as TestExit, and the busy flag does not block it.
    EXPECT_THROW(key(27), testing_support::TestExit);
}

TEST_F(TitleSceneTest, HotAreasAreUnderTheCoverUntilTheFadeInEnds) {
    auto scene = start();
    scene->setSize(160, 160);
    // Points five units inside each hot area; the sound point is further right, at x + 40.
    const double newGameX = scene->hoNewGame->x() + 5, newGameY = scene->hoNewGame->y() + 5;
    const double soundX = scene->hoSound->x() + 40, soundY = scene->hoSound->y() + 5;

    press(*scene, soundX, soundY);
    press(*scene, newGameX, newGameY);
    EXPECT_TRUE(SFX::get_on());
    EXPECT_FALSE(scene->busy) << "the fader's cover takes the presses while it is up";

    // One second ends the fade-in; the extra 0.01 moves past its last frame before the presses.
    tick(1);
    tick(0.01);
    press(*scene, soundX, soundY);
    EXPECT_FALSE(SFX::get_on());
    press(*scene, newGameX, newGameY);
    EXPECT_TRUE(scene->busy);
    press(*scene, soundX, soundY);
    EXPECT_FALSE(SFX::get_on()) << "busy: the areas do nothing";
}

TEST_F(TitleSceneTest, AFlameOnEveryTickWithADrawUnderPointEight) {
    auto scene = start();
    const int before = scene->flame->numChildren();  // the game's first tick had its own draw
    {
        testing_support::ScopedRandom draws({0.79, 0.5, 0.5, 0.5,  // a flame, then its own three draws
                                             0.8});                // none
        // A first draw of 0.79 is below 0.8, so a flame is emitted and uses three more draws; on
        // the next tick, 0.8 emits none, which consumes all five values.
        tick(0.01);
        EXPECT_EQ(scene->flame->numChildren(), before + 1);
        tick(0.01);
        EXPECT_EQ(scene->flame->numChildren(), before + 1);
        EXPECT_EQ(draws->left(), 0u);
    }
    // Deactivated, the screen emits nothing more, and 1.5 seconds outlasts the running flame,
    // which returns to the pool.
    scene->deactivate();
    {
        testing_support::ScopedRandom none({});
        tick(0.01);
        tick(1.5);
    }
    EXPECT_EQ(scene->flame->numChildren(), 0) << "no new flames; the running one finished its life";
    EXPECT_EQ(FlameParticle::pool.recycled.size(), static_cast<std::size_t>(before + 1));
}

TEST_F(TitleSceneTest, ALeftTitleScreenIsFreedWithItsAreasAndListeners) {
    std::weak_ptr<TitleScene> weak;
    std::weak_ptr<platform::Container> area;
    platform::ListenerKey emitKey;
    {
        auto scene = start();
        weak = scene;
        // The key of the emitter's method on the tick, kept so it can be looked up after the
        // screen is gone.
        emitKey = platform::methodKey<&TitleScene::emit>(scene.get());
        area = scene->hoNewGame;
        tick(1.1);
        key(TitleScene::F1);
    }
    // 1.1 seconds, past the one-second fade-out that F1 started.
    tick(0.5);
    tick(0.6);  // the fade-out ends: the play screen takes over
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(area.expired());
    EXPECT_FALSE(Updater::get_tick().has(emitKey)) << "the flame emitter left the tick";
}

}  // namespace
