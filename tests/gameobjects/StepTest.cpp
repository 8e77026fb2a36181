#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "support/ScriptedRandom.h"

namespace rules_testing {
namespace {

using testing_support::ScopedRandom;

class StepTest : public RulesTest {};

std::vector<double> withShuffle(std::vector<double> draws) {
    draws.insert(draws.end(), 6, 0.5);
    return draws;
}

TEST_F(StepTest, AStepScrollsTheMazeTheOtherWayAndShiftsEveryEntity) {
    struct Case {
        int dx, dy;
        const char* shift;
        const char* cells;
    };
    const Case cases[] = {
        {1, 0, "shiftLeft", "R(3,4) R(7,8)"},
        {-1, 0, "shiftRight", "R(5,4) R(9,8)"},
        {0, 1, "shiftUp", "R(4,3) R(8,7)"},
        {0, -1, "shiftDown", "R(4,5) R(8,9)"},
    };
    for (const auto& c : cases) {
        startLevel();
        addRune(4, 4, RuneType::BLOOD);
        addRune(8, 8, RuneType::FIRE);
        // two entities: both rolls fail at 0.9
        ScopedRandom random({0.9, 0.9});
        EXPECT_TRUE(Saga::move(c.dx, c.dy)) << c.shift;
        EXPECT_EQ(land->log, std::vector<std::string>{c.shift});
        EXPECT_EQ(cells(), c.cells) << c.shift;
        EXPECT_EQ(random->left(), 0u);
        // the step is only finished by finishStep
        EXPECT_EQ(Saga::turn, 0);
        EXPECT_EQ(Saga::torch->get_value(), 50);
    }
}

TEST_F(StepTest, NoStepOntoAWallOrForAnotherPair) {
    auto map = openField();
    map[5][6] = '#';
    struct Case {
        int dx, dy;
    };
    for (const Case c : {Case{1, 0}, Case{0, 0}, Case{2, 0}, Case{1, 1}, Case{-1, -1}, Case{0, -7}}) {
        startLevel(map);
        addMonster(7, 7);
        CounterLog counters;
        ScopedRandom random({});
        EXPECT_FALSE(Saga::move(c.dx, c.dy)) << c.dx << "," << c.dy;
        EXPECT_TRUE(land->log.empty());
        EXPECT_EQ(cells(), "M(7,7)");
        EXPECT_EQ(Saga::turn, 0);
        EXPECT_TRUE(counters.events.empty());
    }
}

TEST_F(StepTest, NewEntitiesComeOnTheUncoveredEdge) {
    struct Case {
        int dx, dy;
        double cellDraw;
        const char* cells;
    };
    const Case cases[] = {
        {1, 0, 0.0, "R(8,2) M(8,2)"},    // k = -3
        {1, 0, 0.999, "R(8,8) M(8,8)"},  // k = 3
        {0, -1, 0.5, "R(5,2) M(5,2)"},   // k = 0
        {-1, 0, 0.2, "R(2,3) M(2,3)"},   // k = -2
        {0, 1, 0.75, "R(7,8) M(7,8)"},   // k = 2
    };
    for (const auto& c : cases) {
        startLevel();
        Saga::turn = 1;  // a fire rune and a monster are certain
        // rune roll, cell, fire test; monster roll (1 / 2), cell, chance, deck
        ScopedRandom random(withShuffle({0.99, c.cellDraw, 0.5, 0.49, c.cellDraw, 0.5}));
        EXPECT_TRUE(Saga::move(c.dx, c.dy));
        EXPECT_EQ(cells(), c.cells);
        EXPECT_EQ(random->left(), 0u);
    }
}

TEST_F(StepTest, TheRollsCountTheEntitiesInTheList) {
    struct Case {
        const char* what;
        int entities;
        double runeRoll, monsterRoll;
        const char* added;
    };
    // With three entities a roll passes below 1/4; the monster's roll counts a new rune.
    const Case cases[] = {
        {"3 entities, both pass", 3, 0.249, 0.199, "R M"},
        {"3 entities, the monster fails at 1/5", 3, 0.249, 0.2, "R"},
        {"3 entities, the rune fails at 1/4", 3, 0.25, 0.249, "M"},
        {"none: the rune is certain", 0, 0.999999, 0.49, "R M"},
        {"none: the monster fails at 1/2 after a rune", 0, 0.999999, 0.5, "R"},
    };
    for (const auto& c : cases) {
        startLevel();
        Saga::turn = 1;
        for (int i = 0; i < c.entities; ++i)
            addRune(2 + i, 2, RuneType::FIRE);
        Rune::count = {};  // fire and a monster stay certain
        const std::string added(c.added);
        std::vector<double> draws{c.runeRoll};
        if (added.find('R') != std::string::npos) draws.insert(draws.end(), {0.5, 0.5});  // cell, fire
        draws.push_back(c.monsterRoll);
        if (added.find('M') != std::string::npos) {
            draws.insert(draws.end(), {0.5, 0.5});  // cell, chance
            draws = withShuffle(draws);
        }
        ScopedRandom random(draws);
        Saga::move(0, 1);
        EXPECT_EQ(random->left(), 0u) << c.what;
        std::string got;
        for (std::size_t i = static_cast<std::size_t>(c.entities); i < Saga::entities.size(); ++i) {
            if (!got.empty()) got += " ";
            got += std::dynamic_pointer_cast<Monster>(Saga::entities[i]) ? "M" : "R";
        }
        EXPECT_EQ(got, added) << c.what;
    }
}

TEST_F(StepTest, AWallOnTheSpawnCellEndsThatAttempt) {
    auto map = openField();
    map[2][9] = '#';  // the view's (8, 2) once the step right has scrolled the map
    startLevel(map);
    Saga::turn = 1;
    // rune: roll, cell (8, 2) is a wall, no further draw; monster: roll, cell (8, 5), chance, deck
    ScopedRandom random(withShuffle({0.5, 0.0, 0.5, 0.5, 0.5}));
    EXPECT_TRUE(Saga::move(1, 0));
    EXPECT_EQ(cells(), "M(8,5)");
    EXPECT_EQ(random->left(), 0u);
}

TEST_F(StepTest, MonstersMoveOneAfterAnotherInListOrder) {
    // Walls at the view's (5, 7) and (7, 5) after the step right.
    auto walls = openField();
    walls[7][6] = '#';
    walls[5][8] = '#';
    struct Case {
        const char* what;
        std::vector<std::string> map;
        std::vector<std::pair<int, int>> monsters;  // before the step, in list order
        std::vector<double> draws;
        const char* cells;
    };
    const Case cases[] = {
        // Both want (6, 6): the first in the list takes it and the other, blocked, stays.
        {"A first", walls, {{7, 7}, {8, 6}}, {0.9, 0.9}, "M(6,6) M(7,6)"},
        {"B first", walls, {{8, 6}, {7, 7}}, {0.9, 0.9}, "M(6,6) M(6,7)"},
        // The first tests (6, 5) against the second's cell from before the step, moves there, and
        // the second is then shifted onto it: they share the cell.
        {"shared cell", openField(), {{7, 6}, {7, 5}}, {0.7, 0.9, 0.9}, "M(6,5) M(6,5)"},
    };
    for (const auto& c : cases) {
        startLevel(c.map);
        std::vector<std::shared_ptr<Monster>> made;
        for (auto [x, y] : c.monsters)
            made.push_back(addMonster(x, y));
        ScopedRandom random(c.draws);
        ASSERT_TRUE(Saga::move(1, 0)) << c.what;
        EXPECT_EQ(cells(), c.cells) << c.what;
        EXPECT_EQ(random->left(), 0u) << c.what;
        EXPECT_EQ(Saga::findMonster(Saga::entities[0]->x, Saga::entities[0]->y), made[0]) << c.what;
    }
}

TEST_F(StepTest, FinishingAStepClearsTheEdgeUsesARuneThenCountsAndBurns) {
    startLevel();
    Saga::torch->set_value(1);
    addRune(1, 5, RuneType::BLOOD);  // leaves the view with a step right
    addRune(6, 5, RuneType::FIRE);
    addRune(6, 5, RuneType::ROAD);
    addMonster(2, 5);  // shifted out of the view, then steps back in
    views->events.clear();
    CounterLog counters;
    std::vector<int> turnSeen;
    Saga::torch->changed2.add(platform::Slot<std::int32_t, std::int32_t>::fn(
        [&](std::int32_t, std::int32_t) { turnSeen.push_back(Saga::turn); }));

    ScopedRandom random({0.9, 0.9});
    ASSERT_TRUE(Saga::move(1, 0));
    // until the step is finished, what left the view is still there
    EXPECT_EQ(cells(), "R(0,5) R(5,5) R(5,5) M(2,5)");
    Saga::finishStep();

    // the fire rune counts before the torch cost (1 + 20 - 1); only the first rune on the cell
    EXPECT_EQ(counters.events, (std::vector<std::string>{"torch d20 =21", "torch d-1 =20"}));
    EXPECT_EQ(turnSeen, (std::vector<int>{0, 1}));
    EXPECT_EQ(Saga::turn, 1);
    EXPECT_EQ(cells(), "R(5,5) M(2,5)");
    EXPECT_EQ(views->events,
              (std::vector<std::string>{"M1 offset 16,0", "M1 turn", "R1 detach", "R2 detach"}));
    EXPECT_EQ(sounds->events, std::vector<std::string>{"play rune_fire#1 from 0 loops 0"});
}

}  // namespace
}  // namespace rules_testing
