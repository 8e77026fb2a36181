#include "scenes/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gameobjects/FakeSounds.h"
#include "gameobjects/Monster.h"
#include "gameobjects/SFX.h"
#include "gameobjects/Saga.h"
#include "gameobjects/TestLand.h"
#include "pellam/Game.h"
#include "platform/AssetLibrary.h"
#include "platform/Random.h"
#include "platform/ScopedRandomSource.h"
#include "platform/Stage.h"
#include "processes/Tweener.h"
#include "scenes/DeathScene.h"
#include "scenes/EffectPools.h"
#include "scenes/FlameParticle.h"
#include "scenes/TitleScene.h"
#include "scenes/VictoryScene.h"
#include "support/GameFixture.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScopedSound.h"
#include "support/ScriptedRandom.h"
#include "support/TreeDump.h"
#include "utils/Updater.h"
#include "visuals/Burst.h"
#include "visuals/FlameParticle.h"
#include "visuals/MonsterSwirl.h"
#include "visuals/RuneSprite.h"
#include "visuals/Swirl.h"
#include "visuals/detail/ColorParticle.h"

namespace {

namespace go = torvane::vael::gameobjects;
namespace vis = torvane::vael::visuals;
using go::Card;
using go::Monster;
using go::Saga;
using rules_testing::WindowLand;
using torvane::pellam::Game;
using torvane::pellam::Scene;
using torvane::pellam::sceneClass;
using torvane::processes::Tweener;
using torvane::utils::Updater;
using torvane::vael::SFX;
using torvane::vael::scenes::DeathScene;
using torvane::vael::scenes::GameScene;
using torvane::vael::scenes::TitleScene;
using torvane::vael::scenes::VictoryScene;

constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int F1 = 112;
constexpr int F2 = 113;

// Every draw gives the same number: at 0.75 a step spawns nothing on the first turns of a level,
// and a shake moves the screen by a known amount.
class SteadyRandom final : public platform::RandomSource {
public:
    double next() override { return 0.75; }
};

// Like the game's main class: the largest whole scale at which 144 x 160 fits.
class PlayGame : public Game {
public:
    explicit PlayGame(torvane::pellam::SceneClass first = sceneClass<GameScene>()) : Game(std::move(first)) {}
    double getScale(int width, int height) override {
        return std::trunc(std::min(width / 144.0, height / 160.0));
    }
};

// Open floor everywhere, beyond the map too.
const std::vector<std::string> OPEN = rules_testing::openField();
// The hero (at the middle) in a corridor open only downward.
const std::vector<std::string> CORRIDOR = {
    "###########",  //
    "###########",  //
    "###########",  //
    "###########",  //
    "###########",  //
    "#####.#####",  //
    "#####.#####",  //
    "#####.#####",  //
    "#####.#####",  //
    "#####.#####",  //
    "#####.#####",  //
};

class GameSceneTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        sounds = std::make_shared<rules_testing::SoundLog>();
        for (const char* id : {"step", "attack", "rune_fire", "rune_blood", "rune_way"})
            assets.library()->addSound(id, std::make_shared<rules_testing::FakeSound>(sounds, id));
        for (const char* id : {"wood1", "wood2", "wood3"})
            assets.addImage(id, 36, 20);
        assets.addImage("fog3", 128, 128);
        assets.addImage("swirl", 16, 16);
        assets.addImage("pattern", 144, 22);
        assets.addImage("hero", 160, 14);
        assets.addImage("runes", 21, 9);
        assets.addImage("monsters", 24, 45);
        assets.addImage("monster_swirl", 12, 12);
    }

    // A run on `map`, played from `level` on a 480 x 480 window (160 x 160 logical pixels).
    std::shared_ptr<GameScene> play(const std::vector<std::string>& map, int level = 1, int outside = 1) {
        land = std::make_shared<WindowLand>(map, 0, 0, outside);
        Saga::setLandFactory([made = land](std::int32_t) { return made; });
        Saga::newGame();
        Saga::level = level - 1;
        makeGame<PlayGame>();
        land->log.clear();
        return scene();
    }
    static std::shared_ptr<GameScene> scene() { return std::dynamic_pointer_cast<GameScene>(Game::scene); }

    void key(int code, bool down = true) { stage().key(code, down); }
    // A press at logical pixel (x, y) of the screen.
    void press(double x, double y) { stage().pressPointer(x * 3, y * 3); }

    // A monster beside the hero (dx, dy) away, showing `hand`.
    static std::shared_ptr<Monster> addMonster(int dx, int dy, Card hand, int hp = 3, bool boss = false) {
        auto m = Monster::make(Saga::centerx + dx, Saga::centery + dy, boss);
        m->hp = hp;
        m->deck.hand = hand;
        m->deck.cards = {Card::NORMAL};
        Saga::entities.push_back(m);
        scene()->terrain->update();
        return m;
    }

    // The sound ids played so far, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> ids;
        for (const auto& e : sounds->events) {
            if (e.rfind("play ", 0) == 0) ids.push_back(e.substr(5, e.find('#') - 5));
        }
        return ids;
    }

    platform::ScopedRandomSource random{std::make_shared<SteadyRandom>()};
    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedSound sfx;
    testing_support::ScopedRun run;
    std::shared_ptr<rules_testing::SoundLog> sounds;
    std::shared_ptr<WindowLand> land;
};

// F1 on the title screen starts a run once, and its first level comes up after the fade-out.
TEST_F(GameSceneTest, RunStartsFromTheTitleOnF1) {
    int mazes = 0;
    Saga::setLandFactory([&mazes](std::int32_t) {
        ++mazes;
        return std::make_shared<WindowLand>(OPEN, 0, 0, 1);
    });
    makeGame<PlayGame>(sceneClass<TitleScene>());
    auto title = Game::scene;
    key(F1, false);
    key(LEFT);
    EXPECT_EQ(mazes, 0);
    key(F1);
    key(F1);
    EXPECT_EQ(mazes, 1) << "one run";
    EXPECT_EQ(Saga::level, 0);
    tick(0.9);
    EXPECT_EQ(Game::scene, title);
    tick(0.1);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(Saga::level, 1);
}

// The children, bottom to top, placed for the window's logical size.
TEST_F(GameSceneTest, LaysOutItsChildrenForTheLogicalSize) {
    struct Case {
        int w, h;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {480,
         480,
         {"Terrain x=-8 y=-9 sx=1 sy=1 rot=0 alpha=1", "Fog x=0 y=0 sx=1 sy=1 rot=0 alpha=1",
          "HeroSprite x=80 y=83 sx=1 sy=1 rot=0 alpha=1", "Header x=80 y=2 sx=1 sy=1 rot=0 alpha=1",
          "Fader x=0 y=0 sx=1 sy=1 rot=0 alpha=1"}},
        // scale 3: 266.67 x 200
        {800,
         600,
         {"Terrain x=45.3333 y=11 sx=1 sy=1 rot=0 alpha=1", "Fog x=0 y=0 sx=1 sy=1 rot=0 alpha=1",
          "HeroSprite x=133.3333 y=103 sx=1 sy=1 rot=0 alpha=1",
          "Header x=133.3333 y=2 sx=1 sy=1 rot=0 alpha=1", "Fader x=0 y=0 sx=1 sy=1 rot=0 alpha=1"}},
    };
    auto screen = play(OPEN);
    EXPECT_EQ(Saga::level, 1) << "the screen starts the level";
    EXPECT_EQ(Saga::hero->sprite.lock(), screen->hero);
    EXPECT_EQ(screen->terrain->width(), 176);
    EXPECT_EQ(screen->terrain->height(), 178);
    EXPECT_TRUE(screen->fader->blocker->visible()) << "the level opens under the cover";
    EXPECT_EQ(screen->fader->blocker->alpha(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        app->fakeWindow().resize(c.w, c.h);
        game->layout();
        std::vector<std::string> lines;
        for (const auto& child : screen->children())
            lines.push_back(testing_support::describeNode(*child));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(screen->fog->rWidth, screen->rWidth);
        EXPECT_EQ(screen->fog->rHeight, screen->rHeight);
        EXPECT_EQ(screen->fader->blocker->width(), screen->rWidth);
        EXPECT_EQ(screen->fader->blocker->height(), screen->rHeight);
    }
}

// A press asks for a move toward the side of the screen centre it lands on: the larger offset
// wins, the vertical one on a tie. Presses are taken during the fade-in.
TEST_F(GameSceneTest, PressMovesTowardTheSideOfTheCentre) {
    struct Case {
        double x, y;
        std::vector<std::string> shifts;
        double facing;  // 2: not turned
    };
    const std::vector<Case> cases = {
        {80, 80, {}, 2},
        {81, 80, {"shiftLeft"}, 1},
        {60, 75, {"shiftRight"}, -1},
        {90, 70, {"shiftDown"}, 2},
        {70, 90, {"shiftUp"}, 2},
        {79, 95, {"shiftUp"}, 2},
        {80, 79.67, {"shiftDown"}, 2},
    };
    auto screen = play(OPEN);
    for (const auto& c : cases) {
        SCOPED_TRACE("press at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        screen->hero->setScaleX(2);
        land->log.clear();
        press(c.x, c.y);
        EXPECT_EQ(land->log, c.shifts);
        EXPECT_EQ(screen->hero->scaleX(), c.facing);
        tick(0.35);
        EXPECT_FALSE(screen->busy);
    }

    // No centre to measure from: the press is dropped.
    land->log.clear();
    screen->rWidth = std::numeric_limits<double>::infinity();
    press(120, 80);
    EXPECT_TRUE(land->log.empty());
}

// Arrows step; F2 switches the sound; releases, Escape, F1 and other keys do nothing.
TEST_F(GameSceneTest, KeysStepOrSwitchTheSound) {
    struct Case {
        int code;
        bool down;
        std::vector<std::string> shifts;
        bool soundOn;
    };
    const std::vector<Case> cases = {
        {LEFT, true, {"shiftRight"}, true},
        {UP, true, {"shiftDown"}, true},
        {RIGHT, true, {"shiftLeft"}, true},
        {DOWN, true, {"shiftUp"}, true},
        {RIGHT, false, {}, true},
        {27, true, {}, true},
        {F1, true, {}, true},
        {65, true, {}, true},
        {F2, false, {}, true},
        {F2, true, {}, false},
        {F2, true, {}, true},
    };
    auto screen = play(OPEN);
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.code) + (c.down ? " down" : " up"));
        land->log.clear();
        key(c.code, c.down);  // Escape would end the test by quitting
        EXPECT_EQ(land->log, c.shifts);
        EXPECT_EQ(SFX::get_on(), c.soundOn);
        tick(0.35);
    }
}

// Toward a wall, left and right only turn the hero; up or down changes nothing. No sound, no
// turn of the run, no torch burnt, and input stays open.
TEST_F(GameSceneTest, ArrowTowardAWallOnlyTurnsTheHero) {
    struct Case {
        int code;
        double facingBefore, facingAfter;
    };
    const std::vector<Case> cases = {{LEFT, 1, -1}, {RIGHT, -1, 1}, {UP, -1, -1}, {UP, 1, 1}};
    auto screen = play(CORRIDOR, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.code));
        screen->hero->setScaleX(c.facingBefore);
        key(c.code);
        EXPECT_EQ(screen->hero->scaleX(), c.facingAfter);
        EXPECT_FALSE(screen->busy);
        tick(0.35);
    }
    EXPECT_TRUE(land->log.empty());
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(Saga::turn, 0);
    EXPECT_EQ(Saga::torch->get_value(), Saga::MAX_TORCH);
}

// A monster on the target cell is struck instead of stepped to: the hero turns first, lunges for
// 0.2 s with input closed, and the blow lands at the end; no scroll, no turn of the run.
TEST_F(GameSceneTest, ArrowTowardAMonsterStrikesIt) {
    struct Case {
        int code, dx, dy;
        double facing;
    };
    const std::vector<Case> cases = {{LEFT, -1, 0, -1}, {RIGHT, 1, 0, 1}, {UP, 0, -1, 1}, {DOWN, 0, 1, 1}};
    auto screen = play(OPEN);
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.code));
        sounds->events.clear();
        screen->hero->setScaleX(1);
        auto monster = addMonster(c.dx, c.dy, Card::WEAK);
        key(c.code);
        EXPECT_EQ(screen->hero->scaleX(), c.facing);
        EXPECT_TRUE(screen->busy);
        EXPECT_EQ(played(), std::vector<std::string>{"attack"});
        key(c.code);
        press(80, 20);
        tick(0.15);
        EXPECT_EQ(monster->hp, 3) << "the blow lands when the lunge ends";
        tick(0.1);
        EXPECT_FALSE(screen->busy);
        EXPECT_EQ(monster->hp, 1) << "struck once";
        monster->destroy();
    }
    EXPECT_TRUE(land->log.empty());
    EXPECT_EQ(Saga::turn, 0);
    EXPECT_EQ(Saga::torch->get_value(), Saga::MAX_TORCH);
}

// A step closes input for the 0.3 s slide: repeated keys, presses and F2 meanwhile are dropped.
// Its end completes the step in the run and opens input again.
TEST_F(GameSceneTest, StepSlidesWithInputClosedThenCompletes) {
    auto screen = play(OPEN);
    const double terrainX = screen->terrain->x();
    key(RIGHT);
    key(RIGHT);
    key(RIGHT);
    press(80, 150);
    key(F2);
    EXPECT_TRUE(screen->busy);
    EXPECT_EQ(land->log, std::vector<std::string>{"shiftLeft"});
    EXPECT_EQ(played(), std::vector<std::string>{"step"});
    EXPECT_TRUE(SFX::get_on());
    EXPECT_EQ(screen->hero->movie->animation, screen->hero->aniWalk);

    tick(0.15);
    EXPECT_EQ(screen->terrain->x(), terrainX - 8) << "half-way through the slide";
    EXPECT_EQ(Saga::turn, 0);
    tick(0.15);
    EXPECT_FALSE(screen->busy);
    EXPECT_EQ(Saga::turn, 1);
    EXPECT_EQ(Saga::torch->get_value(), Saga::MAX_TORCH - 1);
    EXPECT_EQ(screen->terrain->x(), terrainX) << "centred again";
    EXPECT_EQ(screen->hero->movie->animation, screen->hero->aniIdle);

    key(RIGHT);
    EXPECT_EQ(land->log, (std::vector<std::string>{"shiftLeft", "shiftLeft"}));
}

// A health loss of 2 or more shakes the screen for a second, by the loss itself; smaller losses
// and gains do not.
TEST_F(GameSceneTest, HeavyDamageShakesTheScreen) {
    struct Case {
        int delta;
        double offset;  // with every draw 0.75 and the screen scaled 3 x: trunc(3 * 0.25 * delta)
    };
    const std::vector<Case> cases = {{-1, 0}, {-2, -1}, {-3, -2}, {3, 0}};
    auto screen = play(OPEN);
    for (const auto& c : cases) {
        SCOPED_TRACE("health change " + std::to_string(c.delta));
        Saga::health->set_value(10);
        tick(1.1);
        ASSERT_EQ(screen->x(), 0);
        Saga::health->set_value(10 + c.delta);
        EXPECT_EQ(screen->x(), c.offset);
        EXPECT_EQ(screen->y(), c.offset);
        tick(1.1);
        EXPECT_EQ(screen->x(), 0);
    }
}

// The torch burning out at the end of a step: the view still catches up, input stays closed, and
// the defeat screen follows one second later.
TEST_F(GameSceneTest, TorchOutAtTheEndOfAStepFadesToDefeat) {
    auto screen = play(OPEN);
    const double terrainX = screen->terrain->x();
    Saga::torch->set_value(1);
    key(DOWN);
    tick(0.3);
    EXPECT_TRUE(screen->busy);
    EXPECT_EQ(screen->hero->movie->animation, screen->hero->aniIdle);
    EXPECT_EQ(screen->terrain->x(), terrainX);
    key(DOWN);
    EXPECT_EQ(land->log.size(), 1u);
    tick(0.9);
    EXPECT_EQ(Game::scene, screen);
    tick(0.1);
    EXPECT_NE(std::dynamic_pointer_cast<DeathScene>(Game::scene), nullptr);
}

// One blow that takes the hero's last health and kills the monster raises death twice; the
// defeat screen comes once, one second after the blow.
TEST_F(GameSceneTest, DoubleDeathInOneBlowLeavesOnce) {
    auto screen = play(OPEN, 2);  // a normal card costs 2 from level 2 on
    Saga::health->set_value(2);
    addMonster(1, 0, Card::NORMAL, 1);
    int deaths = 0;
    auto counting = Saga::death.connect(screen, [&deaths](GameScene&) { ++deaths; });
    key(RIGHT);
    tick(0.2);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(screen->busy);
    key(LEFT);
    EXPECT_TRUE(land->log.empty());
    tick(0.9);
    EXPECT_EQ(Game::scene, screen);
    tick(0.1);
    std::weak_ptr<Scene> defeat = Game::scene;
    EXPECT_NE(std::dynamic_pointer_cast<DeathScene>(defeat.lock()), nullptr);
    tick(1.5);
    EXPECT_EQ(Game::scene, defeat.lock()) << "no second switch";
}

class GameSceneBossTest : public GameSceneTest, public testing::WithParamInterface<int> {};

// The boss falling ends the level: a fresh play screen of the next level after levels 1 and 2,
// the victory screen after level 3, each one second after the blow.
TEST_P(GameSceneBossTest, BossFallingLeadsToTheNextLevelOrVictory) {
    const int level = GetParam();
    auto screen = play(OPEN, level);
    addMonster(1, 0, Card::WEAK, 1, true);
    key(RIGHT);
    tick(0.2);
    EXPECT_TRUE(screen->busy);
    tick(0.9);
    EXPECT_EQ(Game::scene, screen);
    tick(0.1);
    if (level < 3) {
        auto next = scene();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, screen);
        EXPECT_EQ(Saga::level, level + 1);
        EXPECT_FALSE(next->busy);
    } else {
        EXPECT_NE(std::dynamic_pointer_cast<VictoryScene>(Game::scene), nullptr);
        EXPECT_EQ(Saga::level, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneBossTest, testing::Values(1, 2, 3));

// A play screen replaced in the middle of a step, with a monster in view, is freed at the end of
// that frame with all it made and started; nothing of it stays on the run's signals or the tick.
TEST_F(GameSceneTest, ReplacedScreenIsFreedWithEverythingItStarted) {
    struct Quiet : Scene {};
    auto screen = play(OPEN);
    auto listeners = [] {
        return Saga::torch->changed.live() + Saga::torch->changed2.live() + Saga::health->changed.live() +
               Saga::health->changed2.live() + Saga::wayRunes->changed.live() +
               Saga::wayRunes->changed2.live() + Saga::death.live() + Saga::levelFinished.live();
    };
    addMonster(0, -2, Card::WEAK);
    key(DOWN);
    tick(0.1);
    Saga::health->set_value(15);  // a shake in progress as well
    tick(0.05);

    std::weak_ptr<GameScene> old = screen;
    std::vector<std::weak_ptr<platform::DisplayObject>> parts = {screen->terrain, screen->fog, screen->hero,
                                                                 screen->header, screen->fader};
    screen.reset();

    auto leave = std::make_shared<int>(0);
    Tweener::run(0.05, leave, [](int&, double t) {
        if (t == 1) Game::switchScene(sceneClass<Quiet>());
    });
    tick(0.05);

    EXPECT_TRUE(old.expired()) << "the old screen is freed at the end of the frame";
    for (const auto& part : parts)
        EXPECT_TRUE(part.expired());
    EXPECT_EQ(listeners(), 2u) << "only the run's own death watch is left";

    Saga::health->set_value(0);
    Saga::levelFinished.dispatch();
    // The run's runes and monsters, and their sprites, are the run's: the next level ends them.
    for (const auto& e : std::vector(Saga::entities))
        e->destroy();
    for (int i = 0; i < 40; ++i)
        tick(0.1);
    EXPECT_EQ(Updater::get_tick().size(), 1u) << "only the new screen's own update is on the tick";
}

// However a test leaves the effect pools, the fixture ends with every one of them empty, so that
// the next test's effects start from new objects as the first test's did.
TEST(GameSceneFixtureTest, EndsWithEveryEffectPoolEmpty) {
    struct Probe : GameSceneTest {
        void TestBody() override {
            play(OPEN);
            screens_testing::fillEveryEffectPool();
        }
        void run() {
            SetUp();
            TestBody();
            TearDown();
        }
    };
    {
        Probe probe;
        probe.run();
    }
    EXPECT_EQ(screens_testing::filledEffectPools(), 0);
}

}  // namespace
