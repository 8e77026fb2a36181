/*
 * Tests Saga::attack: how the monster's shown card decides the damage each side takes, which
 * direction each sprite is told, and what a killing blow fires for a boss or a plain monster. Each
 * case starts a level on an open field through RulesTest's helpers and places a monster with
 * addMonster. It then reads three records: CounterLog for counter signals, views->events for the
 * sprites' damage calls, and the monster's deck.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "support/ScriptedRandom.h"

namespace rules_testing {
namespace {

using testing_support::ScopedRandom;

class AttackTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // One recording hero view, logging to the shared views record, for the whole test. start
        // reattaches it to the hero after every level start.
        heroView = std::make_shared<RecordingHeroView>(views);
    }
    // A level with the hero's sprite in place.
    void start(int level) {
        startLevel(openField(), level);
        Saga::hero->sprite = heroView;
    }
    std::shared_ptr<RecordingHeroView> heroView;
};

TEST_F(AttackTest, TheCardShownDecidesTheExchange) {
    struct Case {
        int level;
        Card card;
        int heroLoss, hpAfter;
    };
    // The monster starts with 3 hp, so it takes 3 - hpAfter, while hero health starts at 20. For
    // example, level 1 NORMAL costs the hero 1 and leaves the monster 2, which gives "health d-1
    // =19", "M1 damage 1 0" and "hero damage 1 3.14159".
    const Case cases[] = {
        {1, Card::WEAK, 0, 1},   {2, Card::WEAK, 0, 1},   {3, Card::WEAK, 0, 1},
        {1, Card::NORMAL, 1, 2}, {2, Card::NORMAL, 2, 2}, {3, Card::NORMAL, 2, 2},
        {1, Card::STRONG, 2, 3}, {2, Card::STRONG, 2, 3}, {3, Card::STRONG, 2, 4},
    };
    for (const auto& c : cases) {
        start(c.level);
        auto m = addMonster(6, 5, c.card, {Card::NORMAL, Card::WEAK});
        views->events.clear();
        CounterLog counters;
        ScopedRandom random({});

        Saga::attack(m);

        std::string what = "level " + std::to_string(c.level) + " " + name(c.card);
        // the health signals fire also for a loss of 0
        EXPECT_EQ(counters.events, std::vector<std::string>{"health d" + std::to_string(-c.heroLoss) + " =" +
                                                            std::to_string(20 - c.heroLoss)})
            << what;
        EXPECT_EQ(m->hp, c.hpAfter) << what;
        EXPECT_EQ(views->events,
                  (std::vector<std::string>{"M1 damage " + std::to_string(3 - c.hpAfter) + " 0",
                                            "hero damage " + std::to_string(c.heroLoss) + " 3.14159"}))
            << what;
        // After the attack, the hand shows WEAK.
        EXPECT_EQ(m->deck.hand, Card::WEAK) << what << ": the next card";
        // a blow is not a step
        EXPECT_EQ(Saga::turn, 0);
        // The torch stays at 50, because an attack costs no torch.
        EXPECT_EQ(Saga::torch->get_value(), 50);
    }
}

TEST_F(AttackTest, DirectionPointsFromTheHeroToTheMonster) {
    struct Case {
        int x, y;
        const char* monsterDir;
        const char* heroDir;
    };
    // Angles are in radians. The hero's direction is the monster's plus pi. For example, with the
    // monster at (4,5), the monster gets pi (3.14159) and the hero gets 2pi (6.28319). At (5,4),
    // they get -pi/2 and pi/2.
    const Case cases[] = {
        {6, 5, "0", "3.14159"},
        {4, 5, "3.14159", "6.28319"},
        {5, 6, "1.5708", "4.71239"},
        {5, 4, "-1.5708", "1.5708"},
    };
    for (const auto& c : cases) {
        start(1);
        auto m = addMonster(c.x, c.y, Card::WEAK);
        views->events.clear();
        Saga::attack(m);
        EXPECT_EQ(views->events, (std::vector<std::string>{std::string("M1 damage 2 ") + c.monsterDir,
                                                           std::string("hero damage 0 ") + c.heroDir}));
    }
}

TEST_F(AttackTest, KillingTheBossWithHealthLeftFinishesTheLevel) {
    struct Case {
        const char* what;
        bool boss;
        int health, hp;
        Card card;
        std::vector<std::string> events;
    };
    // At level 2, a NORMAL card costs the hero 2 health and the monster 1 hp. A kill pays 2 torch
    // (40 to 42), and only a boss killed while the hero still has health adds levelFinished.
    const Case cases[] = {
        {"the boss",
         true,
         20,
         1,
         Card::NORMAL,
         {"health d-2 =18", "torch d2 =42", "shows WEAK", "levelFinished"}},
        {"a plain monster", false, 20, 1, Card::NORMAL, {"health d-2 =18", "torch d2 =42", "shows WEAK"}},
        {"the boss not dead yet", true, 20, 3, Card::NORMAL, {"health d-2 =18", "shows WEAK"}},
        // The hero dies in the same blow: death twice (the torch reward is still paid), no level end.
        {"the boss, both dying",
         true,
         2,
         1,
         Card::NORMAL,
         {"health d-2 =0", "death", "torch d2 =42", "death", "shows WEAK"}},
        {"a plain monster, both dying",
         false,
         2,
         1,
         Card::NORMAL,
         {"health d-2 =0", "death", "torch d2 =42", "death", "shows WEAK"}},
    };
    for (const auto& c : cases) {
        start(2);
        Saga::torch->set_value(40);
        Saga::health->set_value(c.health);
        auto m = addMonster(5, 6, c.card, {Card::WEAK}, c.boss);
        m->hp = c.hp;
        CounterLog counters;
        m->deck.changed.add(platform::Slot<Card>::fn(
            [&](Card card) { counters.events.push_back(std::string("shows ") + name(card)); }));

        Saga::attack(m);

        EXPECT_EQ(counters.events, c.events) << c.what;
        // With a monster loss of 1, only a monster that had more than 1 hp survives the blow.
        EXPECT_EQ(m->exists, c.hp > 1) << c.what;
    }
}

TEST_F(AttackTest, AGoneHeroSpriteIsLeftAlone) {
    start(1);
    auto m = addMonster(6, 5, Card::STRONG);
    views->events.clear();
    // Drops the test's hold on the hero view. Only the monster's damage event is then recorded,
    // yet health still falls by the STRONG cost of 2, from 20 to 18.
    heroView.reset();
    Saga::attack(m);
    EXPECT_EQ(views->events, std::vector<std::string>{"M1 damage 0 0"});
    EXPECT_EQ(Saga::health->get_value(), 18);
}

}  // namespace
}  // namespace rules_testing
