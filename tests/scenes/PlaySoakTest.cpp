// A long headless session of the real screens: title, play, defeat and victory, driven by a seeded
// bot through the stage's keys and pointer on a fake window, with the frame tick between presses.
// It watches what a long session could pile up: display nodes, tick listeners and pooled effects.
//
// The normal run is short. The long one is the same test with more presses:
//   VAEL_SOAK_PRESSES=100000 ./build/tests/screens_tests --gtest_filter='PlaySoakTest.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gameobjects/FakeSounds.h"
#include "gameobjects/PlayBot.h"
#include "gameobjects/SFX.h"
#include "gameobjects/Saga.h"
#include "models/Samples.h"
#include "pellam/Game.h"
#include "platform/AssetLibrary.h"
#include "platform/Stage.h"
#include "scenes/DeathScene.h"
#include "scenes/FlameParticle.h"
#include "scenes/GameScene.h"
#include "scenes/TitleScene.h"
#include "scenes/VictoryScene.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScopedSound.h"
#include "support/ScriptedRandom.h"
#include "utils/Updater.h"
#include "visuals/FlameParticle.h"
#include "visuals/MonsterSwirl.h"
#include "visuals/RuneSprite.h"
#include "visuals/Swirl.h"
#include "visuals/detail/ColorParticle.h"

namespace {

namespace go = torvane::vael::gameobjects;
namespace vis = torvane::vael::visuals;
namespace sc = torvane::vael::scenes;
using go::Saga;
using torvane::pellam::Game;
using torvane::pellam::sceneClass;
using torvane::utils::Updater;
using torvane::vael::SFX;

constexpr int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, F1 = 112, F2 = 113, ESCAPE = 27;
// Keys the title and play screens ignore: enter, shift, space, A, Z, tab.
constexpr int OTHER_KEYS[] = {13, 16, 32, 65, 90, 9};
constexpr double FRAME = 0.05;
// Longer than any effect (a swirl lives four seconds): after this much quiet, every effect of a
// screen that has gone is back in its pool.
constexpr double SETTLE = 5;

// Bounds well above what the long session reaches (see the README), far below a leak's growth.
constexpr std::size_t MAX_LIVE_NODES = 600;
constexpr std::size_t MAX_TICK_LISTENERS = 150;
constexpr std::size_t MAX_POOLED = 120;

// Like the game's main class: the largest whole scale at which 144 x 160 fits, and the
// background track.
class SoakGame : public Game {
public:
    SoakGame() : Game(sceneClass<sc::TitleScene>()) {}
    void init() override {
        Game::init();
        SFX::ambient("ambience");
    }
    double getScale(int width, int height) override {
        return std::trunc(std::min(width / 144.0, height / 160.0));
    }
};

int nodesUnder(const platform::DisplayObject& node) {
    int n = 1;
    if (const auto* c = dynamic_cast<const platform::Container*>(&node)) {
        for (const auto& child : c->children())
            n += nodesUnder(*child);
    }
    return n;
}

// Pooled effects showing on the tree: each has its one tween on the tick.
int effectsUnder(const platform::DisplayObject& node) {
    int n =
        (dynamic_cast<const vis::Swirl*>(&node) || dynamic_cast<const vis::MonsterSwirl*>(&node) ||
         dynamic_cast<const vis::FlameParticle*>(&node) || dynamic_cast<const sc::FlameParticle*>(&node) ||
         dynamic_cast<const vis::detail::ColorParticle*>(&node))
            ? 1
            : 0;
    if (const auto* c = dynamic_cast<const platform::Container*>(&node)) {
        for (const auto& child : c->children())
            n += effectsUnder(*child);
    }
    return n;
}

template <class T>
int nodesIn(const torvane::utils::ObjectPool<T>& pool) {
    int n = 0;
    for (const auto& o : pool.recycled)
        n += o ? nodesUnder(*o) : 0;
    return n;
}

// How much is alive, and where.
struct Census {
    std::size_t live = 0;
    std::size_t tick = 0;
    int onStage = 0;
    int pooled = 0;
    int effectsShowing = 0;
    std::size_t runSignals = 0;  // listeners on the run's death and level end
    std::size_t swirls = 0, monsterSwirls = 0, heroFlames = 0, titleFlames = 0, runeCopies = 0, particles = 0;

    // Nodes neither on the display nor waiting in a pool.
    [[nodiscard]] long elsewhere() const { return static_cast<long>(live) - onStage - pooled; }
    // Tick listeners other than the tweens of the effects now showing.
    [[nodiscard]] long fixedTick() const { return static_cast<long>(tick) - effectsShowing; }
    [[nodiscard]] std::size_t largestPool() const {
        return std::max({swirls, monsterSwirls, heroFlames, titleFlames, runeCopies, particles});
    }
    [[nodiscard]] std::string describe() const {
        return "live nodes " + std::to_string(live) + ", tick listeners " + std::to_string(tick) +
               ", pools: swirl " + std::to_string(swirls) + ", monster swirl " +
               std::to_string(monsterSwirls) + ", hero flame " + std::to_string(heroFlames) +
               ", title flame " + std::to_string(titleFlames) + ", rune copy " + std::to_string(runeCopies) +
               ", burst particle " + std::to_string(particles);
    }
};

Census takeCensus() {
    Census c;
    c.live = platform::DisplayObject::liveCount();
    c.tick = Updater::get_tick().size();
    c.runSignals = Saga::death.size() + Saga::levelFinished.size();
    c.swirls = vis::Swirl::pool.recycled.size();
    c.monsterSwirls = vis::MonsterSwirl::pool.recycled.size();
    c.heroFlames = vis::FlameParticle::pool.recycled.size();
    c.titleFlames = sc::FlameParticle::pool.recycled.size();
    c.runeCopies = vis::RuneSprite::pool.recycled.size();
    c.particles = vis::detail::ColorParticle::pool.recycled.size();
    return c;
}

void completeCensus(Census& c, const platform::Stage& stage) {
    c.onStage = nodesUnder(stage);
    c.effectsShowing = effectsUnder(stage);
    c.pooled = nodesIn(vis::Swirl::pool) + nodesIn(vis::MonsterSwirl::pool) +
               nodesIn(vis::FlameParticle::pool) + nodesIn(sc::FlameParticle::pool) +
               nodesIn(vis::RuneSprite::pool) + nodesIn(vis::detail::ColorParticle::pool);
}

int pressesWanted() {
    const char* text = std::getenv("VAEL_SOAK_PRESSES");
    const int n = text ? std::atoi(text) : 0;
#if defined(__SANITIZE_ADDRESS__)
    constexpr int SHORT = 2000;  // a few seconds under the sanitizers
#else
    constexpr int SHORT = 5000;
#endif
    return n > 0 ? n : SHORT;
}

class PlaySoakTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // The generated pictures' sizes; the maze sample the game ships.
        sounds = std::make_shared<rules_testing::SoundLog>();
        const auto& library = assets.library();
        for (const char* id : {"ambience", "step", "attack", "rune_fire", "rune_blood", "rune_way"}) {
            auto sound = std::make_shared<rules_testing::FakeSound>(sounds, id);
            fakeSounds.push_back(sound);
            library->addSound(id, sound);
        }
        const struct {
            const char* id;
            int w, h;
        } pictures[] = {{"fog3", 128, 128},    {"swirl", 16, 16},     {"monster_swirl", 12, 12},
                        {"pattern", 144, 22},  {"hero", 160, 14},     {"monsters", 24, 45},
                        {"runes", 21, 9},      {"defeated", 120, 32}, {"fire_is_gone", 120, 32},
                        {"blue_sky", 120, 64}, {"wood1", 36, 20},     {"wood2", 36, 20},
                        {"wood3", 36, 20},     {"title", 62, 60},     {"title_hero", 40, 64},
                        {"ground", 16, 8}};
        for (const auto& p : pictures)
            library->addImage(p.id, std::make_shared<platform::PixelBuffer>(p.w, p.h, true, 0));
        library->addImage("maze", testing_support::shippedMaze());
    }

    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            tick(FRAME);
    }
    // The fakes keep every sound played; a long session would only fill the test's own memory.
    void forgetSounds() {
        sounds->events.clear();
        for (const auto& s : fakeSounds)
            s->channels.clear();
    }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedSound sfx;
    testing_support::ScopedRun run;  // with the real maze generator
    std::shared_ptr<rules_testing::SoundLog> sounds;
    std::vector<std::shared_ptr<rules_testing::FakeSound>> fakeSounds;
};

// Presses like a restless player: mostly sensible moves on the play screen (the rules bot's
// choice, by arrow or by a press on that side of the screen), and in between any arrow, a press
// anywhere in the window, F1, F2, Escape on the play screen (where it does nothing), other keys,
// releases, and presses during steps and fades. Every screen gets the same mix.
class RestlessPlayer {
public:
    explicit RestlessPlayer(std::uint32_t seed) : rng_(seed) {}

    void newRun() {
        bot_ = std::make_unique<rules_testing::Bot>(
            static_cast<std::uint32_t>(rng_()),
            chance(0.25) ? rules_testing::Bot::Style::Coward : rules_testing::Bot::Style::Fighter);
    }

    // One press on the stage.
    void press(platform::Stage& stage) {
        if (held_ && chance(0.6)) {
            stage.key(*held_, false);
            held_.reset();
        }
        auto play = std::dynamic_pointer_cast<sc::GameScene>(Game::scene);
        auto title = std::dynamic_pointer_cast<sc::TitleScene>(Game::scene);
        const double r = uniform(0, 1);
        if (play && bot_ && r < 0.8) {
            auto [dx, dy] = bot_->choose();
            if (chance(0.7)) {
                key(stage, dx < 0 ? LEFT : dx > 0 ? RIGHT : dy < 0 ? UP : DOWN);
            } else {
                // Toward that side of the screen, a little off the axis.
                const double s = stage.stageWidth() / 2;
                stage.pressPointer(s + dx * uniform(20, s) + uniform(-10, 10),
                                   s + dy * uniform(20, s) + uniform(-10, 10));
            }
        } else if (title && r < 0.15) {
            key(stage, F1);
        } else if (title && r < 0.25) {
            const auto area = title->hoNewGame->getBounds(&stage);
            stage.pressPointer(area.x + uniform(0, area.width), area.y + uniform(0, area.height));
        } else if (r < 0.85) {
            key(stage, LEFT + static_cast<int>(uniform(0, 4)));
        } else if (r < 0.9) {
            stage.pressPointer(uniform(0, stage.stageWidth()), uniform(0, stage.stageHeight()));
        } else if (r < 0.92) {
            key(stage, F2);
        } else if (r < 0.94) {
            key(stage, F1);
        } else if (r < 0.96) {
            // Escape quits from the other screens, which would end the session.
            key(stage, play ? ESCAPE : F2);
        } else {
            key(stage,
                OTHER_KEYS[static_cast<std::size_t>(uniform(0, static_cast<double>(std::size(OTHER_KEYS))))]);
        }
    }

    // Seconds until the next press: often within a step or a fade, sometimes the same frame, and
    // now and then long enough for an end screen's fade (restarted by every press) to finish.
    double pause() {
        const double r = uniform(0, 1);
        if (r < 0.15) return 0;
        if (r < 0.25) return FRAME * static_cast<int>(uniform(20, 41));
        return FRAME * static_cast<int>(uniform(1, 9));
    }

private:
    void key(platform::Stage& stage, int code) {
        stage.key(code, true);
        held_ = code;
    }
    bool chance(double p) { return uniform(0, 1) < p; }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

    std::mt19937 rng_;
    std::unique_ptr<rules_testing::Bot> bot_;
    std::optional<int> held_;
};

TEST_F(PlaySoakTest, LongSessionKeepsNodesListenersAndPoolsBounded) {
    testing_support::LogCapture log;  // the maze generator's retry lines
    testing_support::SeededRandom random(20240607);
    RestlessPlayer player(7);
    const int wanted = pressesWanted();

    const std::size_t liveBefore = platform::DisplayObject::liveCount();
    makeGame<SoakGame>();

    Census most;
    auto widen = [&most](const Census& c) {
        most.live = std::max(most.live, c.live);
        most.tick = std::max(most.tick, c.tick);
        most.swirls = std::max(most.swirls, c.swirls);
        most.monsterSwirls = std::max(most.monsterSwirls, c.monsterSwirls);
        most.heroFlames = std::max(most.heroFlames, c.heroFlames);
        most.titleFlames = std::max(most.titleFlames, c.titleFlames);
        most.runeCopies = std::max(most.runeCopies, c.runeCopies);
        most.particles = std::max(most.particles, c.particles);
    };

    // The figures at the start of each run's play, once the screens before it have quite ended.
    std::vector<Census> runStarts;
    int runs = 0, levels = 0, defeats = 0, victories = 0;
    const platform::DisplayObject* shown = nullptr;
    for (int presses = 0; presses < wanted;) {
        if (Game::scene.get() != shown) {
            shown = Game::scene.get();
            if (auto play = std::dynamic_pointer_cast<sc::GameScene>(Game::scene)) {
                ++levels;
                if (Saga::level == 1) {
                    ++runs;
                    player.newRun();
                    forgetSounds();
                    log.lines.clear();
                    frames(SETTLE);
                    Census c = takeCensus();
                    completeCensus(c, stage());
                    runStarts.push_back(c);
                }
            } else if (std::dynamic_pointer_cast<sc::DeathScene>(Game::scene)) {
                ++defeats;
            } else if (std::dynamic_pointer_cast<sc::VictoryScene>(Game::scene)) {
                ++victories;
            }
        }
        player.press(stage());
        ++presses;
        for (double wait = player.pause(); wait > 1e-9; wait -= FRAME) {
            tick(FRAME);
            widen(takeCensus());
        }
        widen(takeCensus());
        ASSERT_LE(most.live, MAX_LIVE_NODES) << "after " << presses << " presses: " << most.describe();
        ASSERT_LE(most.tick, MAX_TICK_LISTENERS) << "after " << presses << " presses: " << most.describe();
        ASSERT_LE(most.largestPool(), MAX_POOLED) << "after " << presses << " presses: " << most.describe();
    }

    // Every run starts from the same place: every node on the stage or in a pool, the same
    // listeners on the tick and on the run's signals.
    ASSERT_GE(runStarts.size(), 2u) << "too few runs to compare";
    for (std::size_t i = 0; i < runStarts.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1) + ": " + runStarts[i].describe() + "; on the stage " +
                     std::to_string(runStarts[i].onStage) + ", in pools " +
                     std::to_string(runStarts[i].pooled));
        EXPECT_EQ(runStarts[i].elsewhere(), 0);
        EXPECT_EQ(runStarts[i].fixedTick(), runStarts[0].fixedTick());
        EXPECT_EQ(runStarts[i].runSignals, runStarts[0].runSignals);
    }
    EXPECT_GT(levels, runs) << "some level was finished";
    EXPECT_GT(defeats, 0);

    // Once the screens are gone and their effects over, only the game object is left.
    Game::switchScene(nullptr);
    run.clear();  // the last level's runes and monsters end their sprites' effects
    frames(SETTLE);
    caches.clear();
    EXPECT_EQ(Updater::get_tick().size(), 0u);
    EXPECT_EQ(platform::DisplayObject::liveCount(), liveBefore + static_cast<std::size_t>(nodesUnder(*game)));

    std::cout << "[ soak     ] " << wanted << " presses, " << runs << " runs, " << levels << " levels, "
              << defeats << " defeats, " << victories << " victories\n"
              << "[ soak     ] most at once: " << most.describe() << "\n"
              << "[ soak     ] last run start: " << runStarts.back().describe() << "\n";
    RecordProperty("presses", wanted);
    RecordProperty("runs", runs);
    RecordProperty("maxLiveNodes", static_cast<int>(most.live));
    RecordProperty("maxTickListeners", static_cast<int>(most.tick));
}

}  // namespace
