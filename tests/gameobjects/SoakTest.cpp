// Many whole runs on the real maze generator, learnt from the game's own sample, played by a bot
// with seeded random numbers; the run's invariants are checked after every key press.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "PlayDriver.h"
#include "RulesFixture.h"
#include "gameobjects/ShiftingLand.h"
#include "models/Samples.h"
#include "support/LogCapture.h"
#include "support/ScriptedRandom.h"

namespace rules_testing {
namespace {

// Sanitizer builds play fewer runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr int RUNS = 5;
#else
constexpr int RUNS = 80;
#endif
constexpr int MAX_PRESSES = 1500;

// Views that do nothing but remember their entity and whether they were taken off the display.
class WatchingViews : public go::ViewFactory {
public:
    struct View : go::MonsterView {
        void detach() override { ++detached; }
        void offset(double, double) override {}
        void turn() override {}
        void respawn() override {}
        void damage(std::int32_t, double) override {}
        int detached = 0;
    };

    std::shared_ptr<go::EntityView> makeRuneView(const std::shared_ptr<Rune>& rune) override {
        return watch(rune);
    }
    std::shared_ptr<go::MonsterView> makeMonsterView(const std::shared_ptr<Monster>& monster) override {
        return watch(monster);
    }

    std::vector<std::pair<std::weak_ptr<go::Entity>, std::shared_ptr<View>>> made;

private:
    std::shared_ptr<View> watch(const std::shared_ptr<go::Entity>& entity) {
        auto view = std::make_shared<View>();
        made.emplace_back(entity, view);
        return view;
    }
};

class SoakTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        platform::Assets::getLibrary("default")->addImage("maze", testing_support::shippedMaze());
        views_ = std::make_shared<WatchingViews>();
        go::ViewFactory::install(views_);
    }

    // What must hold after every press, whatever it did.
    void checkInvariants(Press what, int deaths, int finished, int& stepsThisLevel) {
        if (what == Press::Stepped) ++stepsThisLevel;
        std::set<go::Entity*> seen;
        for (const auto& e : Saga::entities) {
            ASSERT_TRUE(seen.insert(e.get()).second) << "listed twice";
            EXPECT_TRUE(e->exists);
            EXPECT_LE(std::abs(e->x - Saga::centerx), Saga::view) << "outside the view";
            EXPECT_LE(std::abs(e->y - Saga::centery), Saga::view) << "outside the view";
            if (auto m = std::dynamic_pointer_cast<Monster>(e)) {
                EXPECT_GT(m->hp, 0);
            }
        }
        EXPECT_GE(Saga::torch->get_value(), 0);
        EXPECT_LE(Saga::torch->get_value(), Saga::MAX_TORCH);
        EXPECT_GE(Saga::health->get_value(), 0);
        EXPECT_LE(Saga::health->get_value(), Saga::MAX_HEALTH);
        EXPECT_GE(Saga::wayRunes->get_value(), 0);
        EXPECT_LE(Saga::wayRunes->get_value(), Saga::MAX_WAY_RUNES);
        EXPECT_EQ(deaths > 0, !Saga::isAlive()) << "death is signalled exactly when the run is lost";
        if (Monster::boss) {
            EXPECT_EQ(Saga::wayRunes->get_value(), Saga::MAX_WAY_RUNES) << "a boss too early";
        }
        EXPECT_GE(Saga::level, 1);
        EXPECT_LE(Saga::level, Saga::MAX_LEVEL);
        EXPECT_LE(finished, 1);
        if (finished) {
            EXPECT_GT(Saga::health->get_value(), 0);
            EXPECT_LE(Monster::boss->hp, 0);
        }
        EXPECT_EQ(Saga::turn, stepsThisLevel);
        EXPECT_EQ(Saga::land->getValues()[5][5], 1) << "the hero stands on floor";
    }

    std::shared_ptr<WatchingViews> views_;
};

TEST_F(SoakTest, WholeRunsOnTheRealMazeKeepTheRulesInvariants) {
    testing_support::LogCapture log;  // the generator's retry lines
    std::map<RunOutcome::End, int> ends;
    int levelsFinished = 0;
    int presses = 0;
    for (int run = 0; run < RUNS; ++run) {
        const auto seed = static_cast<std::uint32_t>(1000 + run);
        testing_support::SeededRandom random(seed);
        Saga::setLandFactory({});  // the real generator
        Bot bot(seed, run % 4 == 3 ? Bot::Style::Coward : Bot::Style::Fighter);
        int steps = 0;
        int level = 0;
        auto outcome = playRun(bot, MAX_PRESSES, [&](Press what, int deaths, int finished) {
            if (Saga::level != level) {
                level = Saga::level;
                steps = 0;
            }
            checkInvariants(what, deaths, finished, steps);
        });
        ASSERT_NE(std::dynamic_pointer_cast<go::ShiftingLand>(Saga::land), nullptr);
        if (HasFailure()) FAIL() << "seed " << seed;
        ends[outcome.end]++;
        levelsFinished += static_cast<int>(outcome.finishedLevels.size());
        presses += outcome.presses;

        // Nothing outlives the run once its entities are out of play, and every sprite was taken
        // off the display.
        testing_support::ScopedRun::clear();
        for (const auto& [entity, view] : views_->made) {
            EXPECT_TRUE(entity.expired()) << "seed " << seed;
            EXPECT_GE(view->detached, 1) << "seed " << seed;
        }
        views_->made.clear();
    }
    // The runs end both ways, and some get past a level.
    EXPECT_GT(ends[RunOutcome::End::Death], 0);
    EXPECT_GT(levelsFinished, 0);
    RecordProperty("presses", presses);
    RecordProperty("victories", ends[RunOutcome::End::Victory]);
}

}  // namespace
}  // namespace rules_testing
