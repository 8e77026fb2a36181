/*
 * Tests Saga's game-wide state: what a new game and a new level reset, the layout check that
 * decides whether a maze is playable, and how many mazes a level start tries before it fails with
 * an error naming the sample. It also covers when a counter change dispatches death. Fake lands
 * fed scripted grids drive most cases. Two tests use the real ShiftingLand generator on sample
 * pictures with seeded random numbers, and one of them checks that the bounded level start draws
 * the same numbers and builds the same maze as retrying without a bound.
 */
#include "gameobjects/Saga.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "RulesFixture.h"
#include "gameobjects/ShiftingLand.h"
#include "models/Samples.h"
#include "support/ScriptedRandom.h"

namespace rules_testing {
namespace {

class SagaTest : public RulesTest {};

// An 11 x 11 map of walls with the given cells open (column, row).
std::vector<std::string> wallsExcept(std::initializer_list<std::pair<int, int>> open) {
    std::vector<std::string> map(11, std::string(11, '#'));
    for (auto [x, y] : open)
        map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '.';
    return map;
}

TEST_F(SagaTest, ANewGameHasFullCountersAndNoLevel) {
    startLevel();
    Saga::level = 2;
    // Neither the log made before newGame nor the one made after sees a change, so newGame resets
    // the counters without dispatching any.
    CounterLog before;
    Saga::newGame();
    CounterLog counters;
    EXPECT_EQ(Saga::level, 0);
    EXPECT_EQ(Saga::view, 3);
    EXPECT_EQ(Saga::centerx, 5);
    EXPECT_EQ(Saga::centery, 5);
    EXPECT_EQ(Saga::torch->get_value(), 50);
    EXPECT_EQ(Saga::health->get_value(), 20);
    EXPECT_EQ(Saga::wayRunes->get_value(), 0);
    EXPECT_TRUE(Saga::isAlive());
    EXPECT_TRUE(before.events.empty());
    EXPECT_TRUE(counters.events.empty());
}

TEST_F(SagaTest, NewLevelRefillsAndClearsAndDestroysTheOldEntities) {
    startLevel();
    Saga::torch->set_value(3);
    Saga::health->set_value(7);
    Saga::wayRunes->set_value(5);
    Saga::turn = 12;
    auto rune = addRune(5, 3, RuneType::ROAD);
    auto monster = addMonster(6, 5, Card::WEAK, {}, true);
    Monster::count = 4;
    auto oldHero = Saga::hero;
    views->events.clear();
    CounterLog counters;

    // Only the first newLevel moves the counters (torch 3 to 50 gives d47); later ones still
    // dispatch each counter with a change of 0.
    for (int expected : {2, 3, 4}) {
        Saga::newLevel();
        EXPECT_EQ(Saga::level, expected);
    }
    EXPECT_EQ(counters.events, (std::vector<std::string>{"torch d47 =50", "health d13 =20", "way d-5 =0",
                                                         "torch d0 =50", "health d0 =20", "way d0 =0",
                                                         "torch d0 =50", "health d0 =20", "way d0 =0"}));
    EXPECT_EQ(Saga::turn, 0);
    EXPECT_TRUE(Saga::entities.empty());
    EXPECT_NE(Saga::hero, oldHero);
    EXPECT_EQ(Rune::countOf(RuneType::ROAD), 0);
    EXPECT_EQ(Monster::count, 0);
    EXPECT_EQ(Monster::boss, nullptr);
    // taken out of play, so their sprites end their effects
    EXPECT_FALSE(rune->exists);
    EXPECT_FALSE(monster->isAlive());
    // Each old entity is detached once, on the first newLevel only.
    EXPECT_EQ(views->events, (std::vector<std::string>{"R1 detach", "M1 detach"}));
}

TEST_F(SagaTest, VerifyLayoutNeedsFloorThatReachesTheEdgeOfTheView) {
    // A wall ring 2 cells from the hero's cell (5, 5) shuts it in, even though the floor outside
    // reaches the edge.
    std::vector<std::string> pocket(11, std::string(11, '.'));
    for (int i = 3; i <= 7; ++i) {
        pocket[3][static_cast<std::size_t>(i)] = pocket[7][static_cast<std::size_t>(i)] = '#';
        pocket[static_cast<std::size_t>(i)][3] = pocket[static_cast<std::size_t>(i)][7] = '#';
    }
    struct Case {
        const char* what;
        std::vector<std::string> map;
        bool passes;
    };
    // With a view radius of 3 around (5, 5), floor must join the hero's cell to the ring of cells
    // 3 away through cells sharing a side: a diagonal step does not connect, and a wall at (5, 2)
    // cuts the way to the ring.
    const Case cases[] = {
        {"open field", openField(), true},
        {"the hero's cell is a wall",
         [] {
             auto m = openField();
             m[5][5] = '#';
             return m;
         }(),
         false},
        {"a pocket inside the square", pocket, false},
        {"up to the outer ring, walls beyond", wallsExcept({{5, 5}, {5, 4}, {5, 3}, {5, 2}}), true},
        {"right to the outer ring", wallsExcept({{5, 5}, {6, 5}, {7, 5}, {8, 5}}), true},
        {"a winding way", wallsExcept({{5, 5}, {4, 5}, {4, 6}, {4, 7}, {3, 7}, {2, 7}}), true},
        {"one short of the ring", wallsExcept({{5, 5}, {5, 4}, {5, 3}, {5, 1}, {5, 0}}), false},
        {"the ring only diagonally", wallsExcept({{5, 5}, {5, 4}, {5, 3}, {4, 2}, {4, 1}}), false},
        {"a lone cell", wallsExcept({{5, 5}}), false},
    };
    for (const auto& c : cases) {
        startLevel();
        // WindowLand serves the given grid as the land, so verifyLayout judges only this map.
        auto fake = std::make_shared<WindowLand>(c.map);
        Saga::land = fake;
        EXPECT_EQ(Saga::verifyLayout(), c.passes) << c.what;
    }
}

TEST_F(SagaTest, NewLevelMakesMazesUntilOneWasMadeAndPassesTheCheck) {
    startLevel();
    auto good = openField();
    auto walled = good;
    walled[5][5] = '#';
    // A failed start that leaves a passable grid behind is not taken.
    land->starts = {{false, good}, {true, walled}, {false, good}, {true, good}};
    Saga::newLevel();
    EXPECT_EQ(land->log, std::vector<std::string>(4, "start"));
    EXPECT_TRUE(land->starts.empty());
    EXPECT_TRUE(Saga::verifyLayout());
}

TEST_F(SagaTest, NewLevelGivesUpOnTheSampleAfterItsLastAttempt) {
    struct Case {
        const char* what;
        int failures;  // mazes that fail before one passes; all fail when it reaches the bound
        bool plays;
    };
    const Case cases[] = {
        {"the last attempt passes", Saga::MAX_MAZE_ATTEMPTS - 1, true},
        {"every attempt fails", Saga::MAX_MAZE_ATTEMPTS, false},
    };
    auto walled = openField();
    walled[5][5] = '#';
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel();
        land->starts.assign(static_cast<std::size_t>(c.failures), {true, walled});
        land->starts.push_back({true, openField()});
        if (c.plays) {
            Saga::newLevel();
        } else {
            try {
                Saga::newLevel();
                ADD_FAILURE() << "newLevel should have given up";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("Sample picture \"maze\""), std::string::npos) << e.what();
            }
        }
        // The starts stop at the passing maze or at the bound, whichever comes first, which is
        // MAX_MAZE_ATTEMPTS in both cases here.
        EXPECT_EQ(land->log.size(), static_cast<std::size_t>(std::min(c.failures + 1, Saga::MAX_MAZE_ATTEMPTS)));
    }
}

// The real generator on samples that learn fine but never give a playable level: the level start
// ends with the error instead of making mazes for ever.
TEST_F(SagaTest, AnUnplayableSampleEndsTheLevelStartWithAnErrorNamingIt) {
    // Seed 7 makes the generator's draws repeat from run to run.
    testing_support::SeededRandom random(7);
    for (const auto& sample : testing_support::unplayableSamples()) {
        SCOPED_TRACE(sample.what);
        platform::Assets::getLibrary("default")->addImage("maze", testing_support::pictureFromRows(sample.rows));
        // An empty factory makes newGame build the real generator, which the next check confirms.
        Saga::setLandFactory({});
        Saga::newGame();
        ASSERT_NE(std::dynamic_pointer_cast<go::ShiftingLand>(Saga::land), nullptr);
        try {
            Saga::newLevel();
            ADD_FAILURE() << "newLevel should have given up";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Sample picture \"maze\" gives no playable maze: none of 1000 tries had floor at the "
                      "hero's cell reaching the edge of the view");
        }
    }
}

// Where the sample gives a playable level, the level start draws exactly what making mazes until
// one passes draws, however many it takes: the same numbers, the same maze.
TEST_F(SagaTest, ALevelThatCanBeMadeDrawsWhatTheUnboundedRetryDraws) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"the shipped sample", testing_support::shippedMazeRows()},
        // mostly floor meeting at corners: about eight mazes per level, up to a few dozen
        {"a sample most mazes of which fail", {"#.#.", ".#.#", "#.##", ".#.."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Assets::getLibrary("default")->addImage("maze", testing_support::pictureFromRows(c.rows));
        int retried = 0;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(seed);
            Saga::setLandFactory({});
            Saga::newGame();
            // A separate generator sized to the view is first run until a maze starts and passes,
            // counting the draws that takes.
            auto reference = std::make_shared<go::ShiftingLand>(Saga::view);
            // verifyLayout checks Saga::land, so this generator must be installed for the loop to
            // judge its mazes.
            Saga::land = reference;
            std::size_t expectedDraws = 0;
            {
                testing_support::ScopedCountingRandom random(seed);
                int attempts = 1;
                while (!(reference->start() && Saga::verifyLayout()))
                    ++attempts;
                // Seeds that needed more than one maze are counted, to show the bounded start is
                // exercised past its first try.
                retried += attempts > 1;
                expectedDraws = random.drawn();
            }
            const auto expectedMaze = reference->getValues();

            // A second new game restores the starting state, and the same seed replays the same
            // numbers for newLevel.
            Saga::newGame();
            testing_support::ScopedCountingRandom random(seed);
            Saga::newLevel();
            EXPECT_EQ(random.drawn(), expectedDraws);
            EXPECT_EQ(Saga::land->getValues(), expectedMaze);
        }
        // Only the mostly failing sample must retry often; the shipped one may pass on the first
        // try.
        if (c.rows != testing_support::shippedMazeRows()) {
            EXPECT_GE(retried, 15) << "levels that needed more than one maze";
        }
    }
}

TEST_F(SagaTest, DeathIsDispatchedWheneverACounterChangeFindsTheRunLost) {
    startLevel();
    CounterLog counters;
    // Setting way runes to 0 at full torch and health logs a change of 0 and no death.
    Saga::wayRunes->set_value(0);
    // Torch 0 ends the run, so death follows the torch's change; each later health change, even
    // one of 0, dispatches death again, but the final way change does not, although the torch is
    // still at 0.
    Saga::torch->set_value(0);
    EXPECT_FALSE(Saga::isAlive());
    Saga::health->set_value(20);
    Saga::health->set_value(15);
    Saga::wayRunes->set_value(1);
    EXPECT_EQ(counters.events,
              (std::vector<std::string>{"way d0 =0", "torch d-50 =0", "death", "health d0 =20", "death",
                                        "health d-5 =15", "death", "way d1 =1"}));

    struct Case {
        int torch, health;
        bool alive;
    };
    // The run is alive only while both torch and health are above 0.
    for (const Case c : {Case{0, 20, false}, Case{50, 0, false}, Case{1, 1, true}, Case{0, 0, false}}) {
        Saga::torch->set_value(c.torch);
        Saga::health->set_value(c.health);
        EXPECT_EQ(Saga::isAlive(), c.alive) << c.torch << " " << c.health;
    }
}

}  // namespace
}  // namespace rules_testing
