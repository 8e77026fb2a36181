/*
 * Exercises Monster spawning, the boss rule, movement and damage in a RulesTest run with recording
 * sprites. Each test scripts the random draws exactly: one spawn roll, then six for the new
 * monster's deck shuffle. It then checks that none are left over, so any change in how many draws
 * a step takes fails a test. Sprite calls are compared as logged text.
 */
#include "gameobjects/Monster.h"

#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "support/ScriptedRandom.h"

namespace rules_testing {
namespace {

using testing_support::ScopedRandom;

class MonsterTest : public RulesTest {};

// These are the six shuffle draws for a new monster's deck. With 0.5 each, the shown card is WEAK,
// as the made-event expects.
const std::vector<double> SHUFFLE(6, 0.5);

std::vector<double> concat(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(MonsterTest, SpawnChanceFollowsFloatingPointDivision) {
    struct Case {
        const char* what;
        int level, turn, count;
        double roll;
        bool comes;
    };
    // A roll at or below the chance spawns. The chance is a per-level factor times turn / count.
    // At level 1, turn 10 and count 3 this gives 0.1 * 10 / 3 = 0.333..., which 0.3333 passes and
    // 0.3334 fails. With count 0 the ratio is 0/0, which is NaN and never passes, or n/0, which is
    // infinite and always passes.
    const Case cases[] = {
        {"first step: 0 / 0", 1, 0, 0, 0.0, false},
        {"none yet: n / 0", 1, 1, 0, 0.999999, true},
        {"level 1: 0.1 * 10 / 3", 1, 10, 3, 0.3333, true},
        {"level 1, above", 1, 10, 3, 0.3334, false},
        // (0.05 * 2 + 0.05) * (10 / 3) is 0.5000000000000001 in doubles
        {"level 2: at one half", 2, 10, 3, 0.5, true},
        {"level 3: 0.2 * 1 / 4", 3, 1, 4, 0.051, false},
        {"level 3, below", 3, 1, 4, 0.049, true},
    };
    for (const auto& c : cases) {
        startLevel(openField(), c.level);
        Saga::turn = c.turn;
        Monster::count = c.count;
        // Only a spawn is followed by a shuffle, so a refused spawn must take exactly one draw.
        ScopedRandom random(c.comes ? concat({c.roll}, SHUFFLE) : std::vector<double>{c.roll});
        auto monster = Monster::create(3, 2);
        EXPECT_EQ(monster != nullptr, c.comes) << c.what;
        EXPECT_EQ(random->left(), 0u) << c.what;
        EXPECT_EQ(Monster::count, c.count + (c.comes ? 1 : 0)) << c.what;
        if (monster) {
            EXPECT_EQ(monster->hp, 3) << c.what;
            // The sprite is made only once the monster is complete, because the log already shows
            // hp 3, its hand and exists.
            EXPECT_EQ(views->events, std::vector<std::string>{"M1 made at 3,2 hp 3 shows WEAK existing"})
                << c.what;
        }
    }
}

TEST_F(MonsterTest, FiveWayRunesBringTheBoss) {
    startLevel();
    Saga::turn = 4;
    Monster::count = 0;

    {
        // four way runes: a plain monster
        Saga::wayRunes->set_value(4);
        ScopedRandom random(concat({0.0}, SHUFFLE));
        EXPECT_EQ(Monster::create(8, 3)->hp, 3);
        EXPECT_EQ(Monster::boss, nullptr);
    }
    Saga::wayRunes->set_value(5);
    std::shared_ptr<Monster> boss;
    {
        ScopedRandom random(concat({0.0}, SHUFFLE));
        boss = Monster::create(8, 4);
        EXPECT_EQ(boss->hp, 10);
        EXPECT_EQ(Monster::boss, boss);
        EXPECT_EQ(Monster::count, 2);
        // the sprite already saw it as the boss
        EXPECT_EQ(views->events.back(), "M2 made at 8,4 hp 10 boss shows WEAK existing");
        // Putting the boss on the entity list makes it count as in view for the next create.
        Saga::entities.push_back(boss);
    }
    {
        // the boss in view: a plain monster
        ScopedRandom random(concat({0.0}, SHUFFLE));
        auto plain = Monster::create(8, 5);
        EXPECT_NE(plain, boss);
        EXPECT_EQ(plain->hp, 3);
        EXPECT_EQ(Monster::count, 3);
    }
    {
        // out of view with hit points kept: the same boss comes back, nothing shuffled or counted
        boss->hp = 7;
        boss->deck.hand = Card::STRONG;
        // Destroying a boss that still has hp keeps the object. The next spawn reuses it at the
        // new cell with the same hp and hand, takes only the spawn roll, and logs a respawn
        // instead of a new sprite.
        boss->destroy();
        views->events.clear();
        ScopedRandom random({0.0});
        auto back = Monster::create(2, 8);
        EXPECT_EQ(back, boss);
        EXPECT_TRUE(back->exists);
        EXPECT_EQ(back->hp, 7);
        EXPECT_EQ(back->deck.hand, Card::STRONG);
        EXPECT_EQ(Monster::count, 3);
        EXPECT_EQ(views->events, std::vector<std::string>{"M2 respawn at 2,8 hp 7"});
    }
    {
        // killed but off the list: plain monsters from then on
        boss->hp = 0;
        boss->destroy();
        ScopedRandom random(concat({0.0}, SHUFFLE));
        auto plain = Monster::create(2, 8);
        EXPECT_NE(plain, boss);
        // Monster::boss keeps pointing at the dead boss while create makes plain monsters.
        EXPECT_EQ(Monster::boss, boss);
    }
}

TEST_F(MonsterTest, UpdateStepsTowardTheHeroWhereTheWayIsOpen) {
    struct Case {
        const char* what;
        int x, y;
        std::vector<std::string> map;
        std::vector<std::pair<int, int>> others;  // other monsters, earlier in the list
        std::vector<double> draws;
        int toX, toY;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> wallLeftOfStart = {
        "...........", "...........", "...........", "...........", "...........", "......#....",
        "...........", "...........", "...........", "...........", "...........",
    };
    // The hero is at 5,5. A monster in line steps without a draw. On a diagonal, a draw below ax /
    // (ax + ay) moves along x, and any other draw moves along y: at 6,6, 0.4 < 1/2 goes left. A
    // blocked cell logs only turn. Beside or on the hero, the monster neither moves nor turns.
    const Case cases[] = {
        {"straight, no draw", 7, 5, openField(), {}, {}, 6, 5, {"offset -16,0", "turn"}},
        {"straight up", 5, 8, openField(), {}, {}, 5, 7, {"offset 0,-16", "turn"}},
        {"straight into a wall", 7, 5, wallLeftOfStart, {}, {}, 7, 5, {"turn"}},
        {"straight into a monster", 7, 5, openField(), {{6, 5}}, {}, 7, 5, {"turn"}},
        {"diagonal, low draw", 6, 6, openField(), {}, {0.4}, 5, 6, {"offset -16,0", "turn"}},
        {"diagonal, high draw", 6, 6, openField(), {}, {0.6}, 6, 5, {"offset 0,-16", "turn"}},
        // ax / (ax + ay) = 2 / 3
        {"far diagonal", 7, 4, openField(), {}, {0.66}, 6, 4, {"offset -16,0", "turn"}},
        {"one way taken", 6, 6, openField(), {{5, 6}}, {}, 6, 5, {"offset 0,-16", "turn"}},
        {"beside the hero", 6, 5, openField(), {}, {}, 6, 5, {}},
        {"on the hero's cell", 5, 5, openField(), {}, {}, 5, 5, {}},
    };
    for (const auto& c : cases) {
        startLevel(c.map);
        for (auto [ox, oy] : c.others)
            addMonster(ox, oy);
        // Added last, the monster is labelled M(others+1). Its deck pulls from the end of rest, so
        // after update it shows NORMAL in every case.
        auto m = addMonster(c.x, c.y, Card::WEAK, {Card::STRONG, Card::NORMAL});
        views->events.clear();
        ScopedRandom random(c.draws);

        m->update();

        EXPECT_EQ(m->deck.hand, Card::NORMAL) << c.what;
        EXPECT_EQ(random->left(), 0u) << c.what;
        EXPECT_EQ(m->x, c.toX) << c.what;
        EXPECT_EQ(m->y, c.toY) << c.what;
        std::vector<std::string> expected;
        std::string label = "M" + std::to_string(c.others.size() + 1) + " ";
        for (const auto& call : c.calls)
            expected.push_back(label + call);
        EXPECT_EQ(views->events, expected) << c.what;
    }
}

TEST_F(MonsterTest, DamageHealsOrKills) {
    struct Case {
        int hp, n, hpAfter;
        bool killed;
    };
    // A negative n heals: 3 - (-1) = 4. Dropping to 0 or below kills, which takes the monster off
    // the list and raises the torch by 2.
    const Case cases[] = {{3, -1, 4, false}, {3, 2, 1, false}, {1, 2, -1, true}, {2, 2, 0, true}};
    for (const auto& c : cases) {
        startLevel();
        Saga::torch->set_value(40);
        auto m = addMonster(6, 5);
        m->hp = c.hp;
        m->damage(c.n);
        EXPECT_EQ(m->hp, c.hpAfter);
        EXPECT_EQ(m->exists, !c.killed);
        EXPECT_EQ(m->isAlive(), !c.killed);
        EXPECT_EQ(Saga::torch->get_value(), c.killed ? 42 : 40);
        EXPECT_EQ(Saga::entities.empty(), c.killed);
    }
}

}  // namespace
}  // namespace rules_testing
