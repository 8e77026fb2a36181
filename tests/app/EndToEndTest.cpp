/*
 * Plays the whole program through ProgramDriver, whose per-frame hook reads the current scene and
 * pushes keys or presses for the next frame. The two helpers read and change the game's shared
 * static state in Saga, so they must run between frames. One test goes from the title through two
 * levels to defeat and back. The other rigs a win that reaches the victory screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramDriver.h"
#include "gameobjects/Card.h"
#include "gameobjects/Land.h"
#include "gameobjects/Monster.h"
#include "gameobjects/Saga.h"
#include "platform/Random.h"
#include "scenes/DeathScene.h"
#include "scenes/GameScene.h"
#include "scenes/TitleScene.h"
#include "scenes/VictoryScene.h"

namespace {

using app_testing::ProgramDriver;
using torvane::vael::gameobjects::Card;
using torvane::vael::gameobjects::Land;
using torvane::vael::gameobjects::Monster;
using torvane::vael::gameobjects::Saga;
using torvane::vael::scenes::DeathScene;
using torvane::vael::scenes::GameScene;
using torvane::vael::scenes::TitleScene;
using torvane::vael::scenes::VictoryScene;

// Pairs a one-cell step with the arrow key that makes it.
struct Direction {
    int dx, dy;
    SDL_Keycode key;
};
const Direction DIRECTIONS[] = {{-1, 0, SDLK_LEFT}, {1, 0, SDLK_RIGHT}, {0, -1, SDLK_UP}, {0, 1, SDLK_DOWN}};

// Plays like a cautious player: strikes a monster beside the hero, else steps onto a random
// open cell.
void playOneMove(ProgramDriver& driver) {
    for (const auto& d : DIRECTIONS) {
        // A monster in any neighbouring cell takes priority over moving, so a fight is never
        // walked away from.
        if (Saga::findMonster(Saga::centerx + d.dx, Saga::centery + d.dy)) {
            driver.tap(d.key);
            return;
        }
    }
    std::vector<const Direction*> open;
    const auto& grid = Saga::land->getValues();
    for (const auto& d : DIRECTIONS)
        if (Land::cellOf(grid, Saga::centerx + d.dx, Saga::centery + d.dy) == 1) open.push_back(&d);
    // The hero is boxed in. No key is pushed, and the next frame tries again.
    if (open.empty()) return;
    // The random value is scaled to an index. For example, with 3 open cells a value of 0.7 gives
    // index 2.
    driver.tap(open[static_cast<std::size_t>(platform::random() * static_cast<double>(open.size()))]->key);
}

// Puts the level's boss, with one hit point left and a weak card up, beside the hero, and
// strikes it: the blow ends the level.
void strikeARiggedBoss(ProgramDriver& driver) {
    for (const auto& d : DIRECTIONS) {
        const int x = Saga::centerx + d.dx, y = Saga::centery + d.dy;
        // Occupied cells are skipped. If all four are taken, no boss is placed and no key is
        // pushed.
        if (Saga::findMonster(x, y)) continue;
        auto boss = Monster::make(x, y, true);
        boss->hp = 1;
        boss->deck.hand = Card::WEAK;
        // The boss is added before the tap, so it stands there when the next frame reads the key.
        Saga::entities.push_back(boss);
        driver.tap(d.key);
        return;
    }
}

TEST(EndToEndTest, ARunFromTheTitleThroughTwoLevelsToDefeatAndBack) {
    ProgramDriver driver(11);
    int titleVisits = 0;
    bool soundSwitched = false;
    int moves = 0;
    int defeatFrames = 0;
    int levelSeen = 0;
    // Runs after every frame. Taps made here are read by the main loop on the following frame.
    driver.onFrame = [&](long) {
        if (auto title = ProgramDriver::sceneAs<TitleScene>()) {
            if (titleVisits == 0) {
                if (!soundSwitched) {
                    // Only on the first title visit: F2 once, then F1 on later frames. The
                    // settings check at the end expects the stored value sound=b:false.
                    driver.tap(SDLK_F2);
                    soundSwitched = true;
                } else {
                    driver.tap(SDLK_F1);
                }
            } else {
                driver.tap(SDLK_ESCAPE);
            }
            return;
        }
        if (auto game = ProgramDriver::sceneAs<GameScene>()) {
            // Each new level resets the move count, so move 30 is counted within the current
            // level.
            if (Saga::level != levelSeen) {
                levelSeen = Saga::level;
                moves = 0;
            }
            // While the scene is busy, no move is counted or sent.
            if (game->busy) return;
            ++moves;
            if (Saga::level == 1 && moves == 30) {
                strikeARiggedBoss(driver);
            } else if (Saga::level == 2 && moves == 30) {
                Saga::torch->set_value(1);  // the next step burns the last of it
                playOneMove(driver);
            } else {
                playOneMove(driver);
            }
            return;
        }
        if (ProgramDriver::sceneAs<DeathScene>()) {
            // Marks the title as seen before, so returning there taps Escape, which ends the run
            // with exit code 0.
            titleVisits = 1;
            // Waits ten defeat frames before pressing Space to leave.
            if (++defeatFrames == 10) driver.tap(SDLK_SPACE);
        }
    };
    EXPECT_EQ(driver.run(), 0);
    // One GameScene entry for each level, because each level counts as its own scene switch.
    EXPECT_EQ(driver.scenes,
              (std::vector<std::string>{"TitleScene", "GameScene", "GameScene", "DeathScene", "TitleScene"}));
    EXPECT_EQ(levelSeen, 2);
    EXPECT_NE(driver.settingsFile().find("sound=b:false"), std::string::npos)
        << "the sound switch is stored: " << driver.settingsFile();
}

TEST(EndToEndTest, ARunRiggedToWinReachesVictoryAndReturnsOnAPress) {
    ProgramDriver driver(12);
    bool won = false;
    int moves = 0;
    int victoryFrames = 0;
    driver.onFrame = [&](long) {
        if (ProgramDriver::sceneAs<TitleScene>()) {
            driver.tap(won ? SDLK_ESCAPE : SDLK_F1);
            return;
        }
        if (auto game = ProgramDriver::sceneAs<GameScene>()) {
            if (game->busy) return;
            if (++moves == 10) {
                // With the level at its maximum, beating the boss leads to VictoryScene instead of
                // a next level.
                Saga::level = Saga::MAX_LEVEL;  // as if the first two levels were behind
                strikeARiggedBoss(driver);
            } else {
                playOneMove(driver);
            }
            return;
        }
        if (ProgramDriver::sceneAs<VictoryScene>()) {
            won = true;
            // After forty victory frames, a press at the window's centre returns to the title.
            if (++victoryFrames == 40) driver.press(driver.windowWidth() / 2, driver.windowHeight() / 2);
        }
    };
    EXPECT_EQ(driver.run(), 0);
    EXPECT_EQ(driver.scenes,
              (std::vector<std::string>{"TitleScene", "GameScene", "VictoryScene", "TitleScene"}));
}

}  // namespace
