// A long stream of random input across all four screens, through the real event queue: keys
// (arrows, F1, F2, others; Escape only where it does not quit), presses anywhere, window sizes
// from 1 x 1 to 4000 x 4000, focus lost and gained. Nothing may crash, and the numbers of live
// display nodes and tick listeners must stay bounded and flat.
//
// VAEL_MONKEY_EVENTS sets the number of events (20,000 by default; a million for a long run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "ProgramDriver.h"
#include "gameobjects/Card.h"
#include "gameobjects/Monster.h"
#include "gameobjects/Saga.h"
#include "pellam/Game.h"
#include "platform/DisplayObject.h"
#include "scenes/GameScene.h"
#include "utils/Updater.h"

namespace {

using app_testing::ProgramDriver;
using torvane::vael::gameobjects::Saga;
using torvane::vael::scenes::GameScene;

long eventBudget() {
    const char* set = std::getenv("VAEL_MONKEY_EVENTS");
    const long n = set ? std::atol(set) : 0;
    return n > 0 ? n : 20000;
}

TEST(MonkeyTest, RandomInputAcrossAllScreensKeepsTheProgramSoundAndFlat) {
    const long budget = eventBudget();
    ProgramDriver driver(7);
    driver.frameLimit = budget;  // four events per busy frame; quiet frames are fewer
    std::mt19937_64 rng(20261214);
    auto chance = [&rng](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };

    const SDL_Keycode arrows[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
    const SDL_Keycode others[] = {SDLK_SPACE, SDLK_RETURN, SDLK_a, SDLK_z, SDLK_1, SDLK_F3, SDLK_LSHIFT};
    long events = 0;
    std::set<std::string> seen;
    std::size_t firstHalfNodes = 0, secondHalfNodes = 0, maxListeners = 0;

    driver.onFrame = [&](long frame) {
        const bool playing = ProgramDriver::sceneAs<GameScene>() != nullptr;
        if (!driver.scenes.empty()) seen.insert(driver.scenes.back());
        const std::size_t nodes = platform::DisplayObject::liveCount();
        (events < budget / 2 ? firstHalfNodes : secondHalfNodes) =
            std::max(events < budget / 2 ? firstHalfNodes : secondHalfNodes, nodes);
        maxListeners = std::max(maxListeners, torvane::utils::Updater::get_tick().size());

        if (events >= budget) {
            torvane::pellam::Game::quit();  // ends the program with 0, as Escape on the title does
        }
        // Now and then a won level, so the victory screen comes too.
        if (playing && chance(0.002)) {
            Saga::level = Saga::MAX_LEVEL;
            auto boss = torvane::vael::gameobjects::Monster::make(Saga::centerx - 1, Saga::centery, true);
            boss->hp = 1;
            boss->deck.hand = torvane::vael::gameobjects::Card::WEAK;
            Saga::entities.push_back(boss);
        }
        // Bursts of input with quiet spells between them: on the defeat and victory screens every
        // press starts the fade-out again, so only a pause lets it end.
        if (frame % 80 >= 55) return;
        for (int i = 0; i < 4 && events < budget; ++i, ++events) {
            const double r = std::uniform_real_distribution<double>(0, 1)(rng);
            if (r < 0.45) {
                driver.key(arrows[pick(4)], chance(0.8));
            } else if (r < 0.55) {
                driver.tap(chance(0.5) ? SDLK_F1 : SDLK_F2);
            } else if (r < 0.65) {
                driver.tap(others[pick(7)]);
            } else if (r < 0.68) {
                if (playing) driver.tap(SDLK_ESCAPE);  // ignored there; it would end the program elsewhere
            } else if (r < 0.93) {
                const int w = std::max(1, driver.windowWidth()), h = std::max(1, driver.windowHeight());
                driver.press(pick(w + 20) - 10, pick(h + 20) - 10);
            } else if (r < 0.995) {
                driver.focus(chance(0.5));
            } else {
                // Log-uniform sides: mostly ordinary sizes, now and then a tiny or a huge one.
                auto side = [&] {
                    return static_cast<int>(
                        std::exp(std::log(4000.0) * std::uniform_real_distribution<double>(0, 1)(rng)));
                };
                driver.resize(std::clamp(side(), 1, 4000), std::clamp(side(), 1, 4000));
            }
        }
    };
    EXPECT_EQ(driver.run(), 0);
    for (const char* screen : {"TitleScene", "GameScene", "DeathScene", "VictoryScene"})
        EXPECT_TRUE(seen.count(screen)) << screen << " never came";
    EXPECT_LT(maxListeners, 400u);
    EXPECT_LT(firstHalfNodes, 6000u);
    EXPECT_LE(secondHalfNodes, firstHalfNodes * 3 / 2 + 200) << "live display nodes grow over the run";
    std::printf(
        "monkey: %ld events, %zu screens; live nodes at most %zu (first half) and %zu (second half); "
        "tick listeners at most %zu\n",
        events, driver.scenes.size(), firstHalfNodes, secondHalfNodes, maxListeners);
}

}  // namespace
