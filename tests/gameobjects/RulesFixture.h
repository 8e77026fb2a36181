#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeSounds.h"
#include "RecordingViews.h"
#include "TestLand.h"
#include "gameobjects/Monster.h"
#include "gameobjects/Rune.h"
#include "gameobjects/SFX.h"
#include "gameobjects/Saga.h"
#include "gameobjects/ViewFactory.h"
#include "support/ScopedAssets.h"
#include "support/ScopedRun.h"
#include "support/ScopedSound.h"

namespace rules_testing {

using go::Card;
using go::Monster;
using go::Rune;
using go::RuneType;
using go::Saga;
using torvane::vael::SFX;

// A clean run state with recording sprites, fake sounds and an in-memory settings store.
class RulesTest : public ::testing::Test {
protected:
    void SetUp() override { sounds = installFakeSounds(assets_); }

    // A run on `map` (the hero at its centre unless an origin is given), at the given level.
    void startLevel(std::vector<std::string> map = openField(), int level = 1, int originX = 0,
                    int originY = 0, int outside = 1) {
        auto made = std::make_shared<WindowLand>(std::move(map), originX, originY, outside);
        land = made;
        Saga::setLandFactory([made](std::int32_t) { return made; });
        Saga::newGame();
        Saga::level = level - 1;
        Saga::newLevel();
        land->log.clear();
        // fresh labels (R1, M1, ambience#1) for every level a test starts
        views->events.clear();
        go::ViewFactory::install(std::make_shared<RecordingViewFactory>(views));
        sounds = installFakeSounds(assets_);
    }

    // A monster on the list showing `hand`, with `rest` left in its cycle (drawn from the end).
    std::shared_ptr<Monster> addMonster(int x, int y, Card hand = Card::WEAK,
                                        std::vector<Card> rest = {Card::NORMAL}, bool boss = false) {
        auto m = Monster::make(x, y, boss);
        m->deck.hand = hand;
        m->deck.cards = std::move(rest);
        Saga::entities.push_back(m);
        return m;
    }
    std::shared_ptr<Rune> addRune(int x, int y, RuneType type) {
        auto r = Rune::make(x, y, type);
        Saga::entities.push_back(r);
        return r;
    }

    // The list as "M(x,y)" / "R(x,y)" in order.
    static std::string cells() {
        std::string s;
        for (const auto& e : Saga::entities) {
            if (!s.empty()) s += " ";
            s += std::dynamic_pointer_cast<Monster>(e) ? "M(" : "R(";
            s += std::to_string(e->x) + "," + std::to_string(e->y) + ")";
        }
        return s;
    }

    std::shared_ptr<ViewLog> views = std::make_shared<ViewLog>();
    std::shared_ptr<SoundLog> sounds;
    std::shared_ptr<WindowLand> land;

private:
    testing_support::ScopedAssets assets_{nullptr};
    testing_support::ScopedSound sfx_;
    testing_support::ScopedRun run_{std::make_shared<RecordingViewFactory>(views)};
};

// Records every change of a counter as "name d<delta> =<value>" and every death and level end,
// until it goes out of scope.
class CounterLog {
public:
    CounterLog() {
        watch("torch", Saga::torch);
        watch("health", Saga::health);
        watch("way", Saga::wayRunes);
        death_ = platform::makeClosure<>([this] { events.push_back("death"); });
        finished_ = platform::makeClosure<>([this] { events.push_back("levelFinished"); });
        Saga::death.add(death_);
        Saga::levelFinished.add(finished_);
    }
    ~CounterLog() {
        Saga::death.remove(death_);
        Saga::levelFinished.remove(finished_);
        for (auto& [counter, closure] : watched_)
            counter->changed2.remove(closure);
    }
    CounterLog(const CounterLog&) = delete;
    CounterLog& operator=(const CounterLog&) = delete;

    std::vector<std::string> events;

private:
    using Counter = std::shared_ptr<torvane::utils::ObservableInt>;
    void watch(const std::string& name, const Counter& counter) {
        auto closure =
            platform::makeClosure<std::int32_t, std::int32_t>([this, name](std::int32_t v, std::int32_t d) {
                events.push_back(name + " d" + std::to_string(d) + " =" + std::to_string(v));
            });
        counter->changed2.add(closure);
        watched_.emplace_back(counter, closure);
    }

    platform::ClosurePtr<> death_;
    platform::ClosurePtr<> finished_;
    std::vector<std::pair<Counter, platform::ClosurePtr<std::int32_t, std::int32_t>>> watched_;
};

}  // namespace rules_testing
