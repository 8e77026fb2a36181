#include <gtest/gtest.h>

#include "PlayDriver.h"
#include "RulesFixture.h"
#include "support/ScriptedRandom.h"

namespace rules_testing {
namespace {

// A maze of rooms and one-cell corridors that repeats without end.
const std::vector<std::string> ROOMS = {
    "#####.#.", "#...#...", "###.####", "....#...", "###.#.##", "..#.#.#.", "#.#.#.#.", "#.....#.",
};

class PlayTest : public RulesTest {
protected:
    // The hero's cell of the window at (0, 0) is the map's (5, 5): floor.
    void useRooms() {
        auto made = std::make_shared<WindowLand>(ROOMS, 0, 0, WindowLand::WRAP);
        Saga::setLandFactory([made](std::int32_t) { return made; });
    }
};

TEST_F(PlayTest, AFighterPlaysThroughAllThreeLevelsToVictory) {
    // The bot does not win every run; one of the first few has to win on open ground.
    bool won = false;
    for (std::uint32_t seed = 1; seed <= 20 && !won; ++seed) {
        testing_support::SeededRandom random(seed);
        auto made = std::make_shared<WindowLand>(openField(), 0, 0, 1);
        Saga::setLandFactory([made](std::int32_t) { return made; });
        Bot bot(seed, Bot::Style::Fighter);
        std::vector<int> levelsStarted;
        auto outcome = playRun(bot, 5000, [&](Press, int, int finished) {
            if (finished) {
                // the boss was killed with health left, after the fifth way rune
                EXPECT_GT(Saga::health->get_value(), 0);
                EXPECT_EQ(Saga::wayRunes->get_value(), 5);
                EXPECT_LE(Monster::boss->hp, 0);
                EXPECT_FALSE(Monster::boss->exists);
            }
        });
        if (outcome.end != RunOutcome::End::Victory) continue;
        won = true;
        EXPECT_EQ(outcome.finishedLevels, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_TRUE(won);
}

TEST_F(PlayTest, ARunIsLostWhenTheTorchBurnsOut) {
    testing_support::SeededRandom random(7);
    useRooms();
    Bot bot(7, Bot::Style::Coward);
    int steps = 0;
    auto outcome = playRun(bot, 1000, [&](Press what, int deaths, int) {
        if (what == Press::Stepped) ++steps;
        EXPECT_EQ(deaths, Saga::isAlive() ? 0 : 1);
    });
    EXPECT_EQ(outcome.end, RunOutcome::End::Death);
    EXPECT_EQ(Saga::level, 1);
    EXPECT_EQ(Saga::torch->get_value(), 0);
    EXPECT_GT(Saga::health->get_value(), 0);
    EXPECT_EQ(steps, Saga::turn);
    // no fire taken; only a monster struck when cornered gives any torch back
    EXPECT_GE(steps, 50);
}

}  // namespace
}  // namespace rules_testing
