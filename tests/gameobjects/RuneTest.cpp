/*
 * Checks when Rune::create makes a rune and of which type, what stepping on a rune does, and how
 * destroying an unlisted rune behaves. Each case resets the level and sets the turn, rune counts,
 * monster count and way runes. It then scripts the random draws so each chance test passes or
 * fails on a known number, and the fixture's view, sound and counter logs show the order of the
 * effects.
 */
#include "gameobjects/Rune.h"

#include <gtest/gtest.h>

#include <optional>

#include "RulesFixture.h"
#include "support/ScriptedRandom.h"

namespace rules_testing {
namespace {

using testing_support::ScopedRandom;

class RuneTest : public RulesTest {};

TEST_F(RuneTest, SpawnChanceFollowsFloatingPointDivision) {
    struct Case {
        const char* what;
        int level, turn, fire, blood, road, monsters, way;
        std::vector<double> draws;
        std::optional<RuneType> result;
    };
    // One draw is used per chance test, in the order fire, blood, way, and a passing test stops
    // the draws: "fire odds" uses one draw, "blood odds" two and "nothing" three.
    const Case cases[] = {
        // 0 / 0 is not a number and fails every test: the first step of a level makes no rune
        {"first step", 1, 0, 0, 0, 0, 0, 0, {0.0, 0.0, 0.0}, std::nullopt},
        // a positive number over 0 is infinity: certain
        {"fire certain", 1, 1, 0, 0, 0, 0, 0, {0.999999}, RuneType::FIRE},
        {"blood certain", 1, 0, 0, 0, 0, 1, 0, {0.0, 0.999999}, RuneType::BLOOD},
        {"way certain", 1, 1, 1, 1, 0, 0, 0, {0.5, 0.999999, 0.999999}, RuneType::ROAD},
        // five way runes held: no third draw
        {"way blocked", 1, 10, 1, 1, 0, 1, 5, {0.6, 0.5}, std::nullopt},
        // level 2: (5 / 25) / 1 = 0.2
        {"way odds, level 2, below", 2, 5, 1, 0, 1, 0, 0, {0.5, 0.0, 0.19}, RuneType::ROAD},
        {"way odds, level 2, at", 2, 5, 1, 0, 1, 0, 0, {0.5, 0.0, 0.2}, std::nullopt},
        // level 3: (3 / 30) / 1 = 0.1
        {"way odds, level 3", 3, 3, 1, 0, 1, 0, 0, {0.5, 0.0, 0.099}, RuneType::ROAD},
        // fire: (10 / 20) / 2 = 0.25; blood: (4 / 2) * 0.1 = 0.2
        {"fire odds", 1, 10, 2, 2, 0, 4, 0, {0.249}, RuneType::FIRE},
        {"blood odds", 1, 10, 2, 2, 0, 4, 0, {0.25, 0.199}, RuneType::BLOOD},
        {"nothing", 1, 10, 2, 2, 5, 4, 0, {0.25, 0.2, 0.9}, std::nullopt},
    };
    for (const auto& c : cases) {
        startLevel(openField(), c.level);
        Saga::turn = c.turn;
        // The counts are listed fire, blood, way, the same order as RuneType's values, which the
        // count check below relies on when it indexes this triple by the result.
        Rune::count = {c.fire, c.blood, c.road};
        Monster::count = c.monsters;
        Saga::wayRunes->set_value(c.way);

        // Every scripted draw must be used, so a spare draw shows that creation stopped testing
        // earlier than the case expects.
        ScopedRandom random(c.draws);
        auto rune = Rune::create(4, 2);
        EXPECT_EQ(random->left(), 0u) << c.what;
        // A missing rune must match an empty expected result, and those cases stop here.
        ASSERT_EQ(rune != nullptr, c.result.has_value()) << c.what;
        if (!rune) continue;
        EXPECT_EQ(rune->type, *c.result) << c.what;
        // Making a rune raises the count of its type by one.
        EXPECT_EQ(Rune::countOf(*c.result),
                  (std::array<int, 3>{c.fire, c.blood, c.road})[static_cast<int>(*c.result)] + 1)
            << c.what;
        // the sprite is made last, seeing the finished rune
        ASSERT_EQ(views->events.size(), 1u) << c.what;
        EXPECT_EQ(views->events[0], std::string("R1 made ") + name(*c.result) + " at 4,2 existing") << c.what;
    }
}

TEST_F(RuneTest, SteppingOnARuneChangesItsCounterThenPlaysThenLeaves) {
    struct Case {
        RuneType type;
        int torch, health, way;
        std::string change;
        std::string sound;
    };
    // Fire and blood add up to 5 and a way rune adds 1, clipped at 50, 20 and 5: health 18 gains
    // only 2, and a full way counter still logs a change of 0.
    const Case cases[] = {
        {RuneType::FIRE, 45, 20, 0, "torch d5 =50", "rune_fire"},
        {RuneType::BLOOD, 50, 12, 0, "health d5 =17", "rune_blood"},
        {RuneType::BLOOD, 50, 18, 0, "health d2 =20", "rune_blood"},
        {RuneType::ROAD, 50, 20, 4, "way d1 =5", "rune_way"},
        {RuneType::ROAD, 50, 20, 5, "way d0 =5", "rune_way"},
    };
    for (const auto& c : cases) {
        startLevel();
        Saga::torch->set_value(c.torch);
        Saga::health->set_value(c.health);
        Saga::wayRunes->set_value(c.way);
        // A second rune stays listed, so the cell check shows that only the stepped-on rune left
        // the list.
        addRune(2, 5, RuneType::FIRE);
        auto rune = addRune(5, 5, c.type);
        views->events.clear();
        sounds->events.clear();
        // Made after the counters are set, so it records only the change from stepOn.
        CounterLog counters;
        // the counter change lands in the sound log too, to show the order
        Saga::torch->changed.add(
            platform::Slot<std::int32_t>::fn([&](std::int32_t) { sounds->events.push_back("counter"); }));
        Saga::health->changed.add(
            platform::Slot<std::int32_t>::fn([&](std::int32_t) { sounds->events.push_back("counter"); }));
        Saga::wayRunes->changed.add(
            platform::Slot<std::int32_t>::fn([&](std::int32_t) { sounds->events.push_back("counter"); }));

        rune->stepOn();

        EXPECT_EQ(counters.events, std::vector<std::string>{c.change}) << c.sound;
        EXPECT_EQ(sounds->events,
                  (std::vector<std::string>{"counter", "play " + c.sound + "#1 from 0 loops 0"}));
        EXPECT_FALSE(rune->exists);
        EXPECT_EQ(cells(), "R(2,5)");
        // The stepped-on rune was added second, so its sprite is R2.
        EXPECT_EQ(views->events, std::vector<std::string>{"R2 detach"});
    }
}

TEST_F(RuneTest, DestroyOffTheListOnlyClearsAndDetaches) {
    startLevel();
    // Rune::make builds a rune without listing it; destroying it leaves the listed rune in place
    // and still detaches the unlisted rune's sprite, R1.
    auto rune = Rune::make(1, 1, RuneType::BLOOD);
    addRune(2, 2, RuneType::FIRE);
    rune->destroy();
    EXPECT_FALSE(rune->exists);
    EXPECT_EQ(cells(), "R(2,2)");
    EXPECT_EQ(views->events.back(), "R1 detach");
}

}  // namespace
}  // namespace rules_testing
