#include "visuals/HeroSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "gameobjects/Saga.h"
#include "platform/AssetLibrary.h"
#include "platform/Container.h"
#include "platform/PixelBuffer.h"
#include "platform/Stage.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "support/TreeDump.h"
#include "utils/BitmapUtils.h"
#include "utils/Make.h"
#include "utils/ObservableInt.h"
#include "visuals/Burst.h"
#include "visuals/FlameParticle.h"
#include "visuals/detail/ColorParticle.h"

namespace {

using testing_support::ScopedRandom;
using torvane::utils::ObservableInt;
using torvane::utils::Updater;
using torvane::vael::gameobjects::Saga;
using torvane::vael::visuals::Burst;
using torvane::vael::visuals::FlameParticle;
using torvane::vael::visuals::HeroSprite;
using torvane::vael::visuals::detail::ColorParticle;

// A flame's own three draws (no jitter, no spin), after the chance draw.
const std::vector<double> FLAME = {0, 0, 0.5};

class HeroSpriteTest : public testing_support::TickFixture {
protected:
    void SetUp() override {
        // Eight 20 x 14 cells in one row.
        assets.addImage("hero", 160, 14);
        setTorch(0);
        stage = std::make_shared<platform::Stage>();
        screen = std::make_shared<platform::Container>();
        stage->addChild(screen);
        baseline = Updater::get_tick().size();
    }

    static void setTorch(int torch) {
        Saga::torch = std::make_shared<ObservableInt>(torch, 0, Saga::MAX_TORCH);
    }
    // A hero shown on the play screen as the play screen places it.
    std::shared_ptr<HeroSprite> showHero() {
        auto hero = torvane::utils::make<HeroSprite>();
        hero->setX(80);
        hero->setY(83);
        screen->addChild(hero);
        return hero;
    }
    static int tileShown(const HeroSprite& hero) { return hero.movie->tile->id; }
    static std::vector<double> repeat(std::vector<double> draws, int times) {
        std::vector<double> all;
        for (int i = 0; i < times; ++i)
            all.insert(all.end(), draws.begin(), draws.end());
        return all;
    }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedRun run;
    std::shared_ptr<platform::AssetLibrary> library = assets.library();
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::Container> screen;
    std::size_t baseline = 0;
};

TEST_F(HeroSpriteTest, TheClipStandsOnTheOriginAndTurnsWithTheSprite) {
    auto hero = showHero();
    EXPECT_EQ(testing_support::dumpTree(*hero),
              "HeroSprite x=80 y=83 sx=1 sy=1 rot=0 alpha=1\n"
              "  MovieClip x=-10 y=-14 sx=1 sy=1 rot=0 alpha=1\n");
    EXPECT_EQ(tileShown(*hero), 0);
    EXPECT_EQ(hero->movie->animation, hero->aniIdle);
    EXPECT_DOUBLE_EQ(hero->aniWalk->timings[0], 0.049999999999999996);

    const struct {
        void (HeroSprite::*turn)();
        double scaleX;
    } turns[] = {
        {&HeroSprite::left, -1}, {&HeroSprite::left, -1}, {&HeroSprite::right, 1}, {&HeroSprite::left, -1}};
    for (const auto& t : turns) {
        ((*hero).*t.turn)();
        EXPECT_EQ(hero->scaleX(), t.scaleX);
        EXPECT_EQ(hero->scaleY(), 1);
        EXPECT_EQ(hero->movie->x(), -10) << "the clip is mirrored with the sprite, not moved";
    }
}

// One chance draw on every tick whatever the torch; a flame when it is below torch * 2 / 50, at
// the torch tip of the standing picture, newest on top.
TEST_F(HeroSpriteTest, TheTorchFlamesMoreTheMoreFuelIsLeft) {
    const struct {
        int torch;
        double r;
        bool flame;
    } cases[] = {
        {0, 0, false},     {1, 0.0399, true}, {1, 0.04, false},   {13, 0.5199, true},
        {13, 0.52, false}, {24, 0.96, false}, {25, 0.9999, true}, {50, 0.9999, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "torch " << c.torch << ", r " << c.r);
        setTorch(c.torch);
        std::vector<double> draws = {c.r};
        if (c.flame) draws.insert(draws.end(), FLAME.begin(), FLAME.end());
        ScopedRandom random(repeat(draws, 3));
        auto hero = showHero();
        tick(0.016);
        tick(0.016);
        tick(0.016);
        EXPECT_EQ(random->left(), 0u);
        ASSERT_EQ(hero->numChildren(), c.flame ? 4 : 1);
        for (int i = 1; i < hero->numChildren(); ++i) {
            auto flame = std::dynamic_pointer_cast<FlameParticle>(hero->getChildAt(i));
            ASSERT_NE(flame, nullptr);
            EXPECT_EQ(flame->sx, HeroSprite::TORCHX);
            EXPECT_EQ(flame->sy, HeroSprite::TORCHY);
            // Older flames have risen further.
            EXPECT_NEAR(flame->y(), HeroSprite::TORCHY - 12 * std::pow(0.016 * (3 - i), 2), 1e-9);
        }
        screen->removeChild(hero);
    }
}

// Tiles 1 to 6 for 0.3 s / 6 each, looping; walking again goes on, walking after a stop starts over.
TEST_F(HeroSpriteTest, TheWalkCycleRunsOnAndStartsOverAfterAStop) {
    ScopedRandom random(std::vector<double>(40, 0.5));
    auto hero = showHero();
    const struct {
        void (HeroSprite::*call)();
        double dt;
        int tile;
    } steps[] = {
        {&HeroSprite::walk, 0, 1}, {nullptr, 0.05, 2},        {nullptr, 0.05, 3},  {&HeroSprite::walk, 0, 3},
        {nullptr, 0.05, 4},        {nullptr, 0.1, 6},         {nullptr, 0.05, 1},  {&HeroSprite::stop, 0, 0},
        {nullptr, 0.5, 0},         {&HeroSprite::walk, 0, 1}, {nullptr, 0.049, 1}, {nullptr, 0.002, 2},
    };
    for (const auto& s : steps) {
        if (s.call) ((*hero).*s.call)();
        if (s.dt > 0) tick(s.dt);
        EXPECT_EQ(tileShown(*hero), s.tile);
    }
}

// The strike's tile 7 lunges √p × 4 px forward over 0.2 s, the flames follow its torch tip, and the
// callback comes once, with the hero standing again at the centre.
TEST_F(HeroSpriteTest, AStrikeLungesCarryingTheFlameAndThenCallsBack) {
    setTorch(25);
    ScopedRandom random(repeat({0, 0, 0, 0.5}, 5));
    auto hero = showHero();
    hero->left();
    int calls = 0;
    hero->attack([&calls] { ++calls; });
    EXPECT_EQ(tileShown(*hero), 7);
    EXPECT_EQ(hero->movie->x(), -10);

    const struct {
        double dt, movieX;
        int tile;
        double flameX, flameY;
        int calls;
    } ticks[] = {
        {0.05, -8, 7, 7, -14, 0},
        {0.05, -10 + 4 * std::sqrt(0.5), 7, 5 + 4 * std::sqrt(0.5), -14, 0},
        {0.05, -10 + 4 * std::sqrt(0.75), 7, 5 + 4 * std::sqrt(0.75), -14, 0},
        {0.05, -10, 0, 5, -13, 1},
        {0.05, -10, 0, 5, -13, 1},
    };
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.flameX);
        tick(t.dt);
        EXPECT_NEAR(hero->movie->x(), t.movieX, 1e-12);
        EXPECT_EQ(tileShown(*hero), t.tile);
        auto newest = std::dynamic_pointer_cast<FlameParticle>(hero->getChildAt(hero->numChildren() - 1));
        ASSERT_NE(newest, nullptr);
        EXPECT_NEAR(newest->x(), t.flameX, 1e-12);
        EXPECT_EQ(newest->y(), t.flameY);
        EXPECT_EQ(calls, t.calls);
    }
    EXPECT_EQ(hero->scaleX(), -1) << "striking keeps the facing";
    EXPECT_EQ(hero->movie->animation, hero->aniIdle);
}

// 3 n dark red particles toward dir, 7 px above the hero's origin, on top of the hero's parent.
TEST_F(HeroSpriteTest, AHurtHeroThrowsARedBurstOnTheScreen) {
    const struct { int n, particles; } cases[] = {{-1, 0}, {0, 0}, {1, 3}, {2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // Angle and speed per particle, then the next tick's flame chance.
        ScopedRandom random(std::vector<double>(2 * c.particles + 1, 0.5));
        auto hero = showHero();
        screen->addChild(std::make_shared<platform::Container>());
        const int before = screen->numChildren();
        hero->damage(c.n, std::numbers::pi);
        EXPECT_EQ(random->left(), 1u);
        if (c.particles == 0) {
            EXPECT_EQ(screen->numChildren(), before);
        } else {
            ASSERT_EQ(screen->numChildren(), before + 1);
            auto burst = std::dynamic_pointer_cast<Burst>(screen->getChildAt(before));
            ASSERT_NE(burst, nullptr);
            EXPECT_EQ(burst->x(), 80);
            EXPECT_EQ(burst->y(), 76);
            EXPECT_EQ(burst->numChildren(), c.particles);
            auto particle = std::dynamic_pointer_cast<ColorParticle>(burst->getChildAt(0));
            ASSERT_NE(particle, nullptr);
            EXPECT_EQ(particle->bmp->buffer(), torvane::utils::BitmapUtils::getColor(0xB32424));
            EXPECT_LT(particle->vx, 0) << "thrown toward dir";
        }
        tick(1);
        EXPECT_EQ(random->left(), 0u);
        while (screen->numChildren() > 0)
            screen->removeChildAt(0);
    }

    // A hero on no screen shows nothing and draws nothing.
    ScopedRandom none({});
    auto alone = torvane::utils::make<HeroSprite>();
    alone->damage(2, 0);
    EXPECT_EQ(alone->numChildren(), 1);
}

// Off the stage the clip stands still and no chance is drawn; it runs again once shown.
TEST_F(HeroSpriteTest, OnlyAHeroOnTheStageRuns) {
    auto level = std::make_shared<platform::Container>();
    auto hero = level->addChild(torvane::utils::make<HeroSprite>());
    hero->walk();
    {
        ScopedRandom none({});
        tick(0.2);
        EXPECT_EQ(tileShown(*hero), 1);
    }
    {
        ScopedRandom random({0.5, 0.5});
        screen->addChild(level);
        tick(0.06);
        tick(0.06);
        EXPECT_EQ(tileShown(*hero), 3);
        EXPECT_EQ(random->left(), 0u);
    }
    {
        ScopedRandom none({});
        screen->removeChild(level);
        tick(0.2);
        EXPECT_EQ(tileShown(*hero), 3);
    }
}

// A hero whose screen left the stage and was dropped is freed, even mid-strike, and leaves no
// listener on the tick behind; its strike's callback never comes.
TEST_F(HeroSpriteTest, AHeroDroppedAfterLeavingTheStageIsFreed) {
    for (bool striking : {false, true}) {
        SCOPED_TRACE(striking);
        ScopedRandom random(std::vector<double>(4, 0.5));
        auto level = screen->addChild(std::make_shared<platform::Container>());
        std::weak_ptr<HeroSprite> weak;
        bool called = false;
        {
            auto hero = level->addChild(torvane::utils::make<HeroSprite>());
            weak = hero;
            if (striking) hero->attack([&called] { called = true; });
            tick(0.05);
            EXPECT_GT(Updater::get_tick().size(), baseline);
        }
        screen->removeChild(level);
        level.reset();
        EXPECT_TRUE(weak.expired());
        tick(0.3);
        EXPECT_EQ(Updater::get_tick().size(), baseline);
        EXPECT_FALSE(called);
    }
}

}  // namespace
