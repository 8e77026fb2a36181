/*
 * Tests the play header: two meters, a pattern image and an additive strip, driven by Saga's
 * shared health, torch and way-rune counters. Each test runs on a TickFixture with scoped assets,
 * caches and run state, so time moves only through tick and Updater's tick listeners can be
 * counted to prove that slides and particles have stopped. ScopedRandom scripts every random draw,
 * which fixes particle angles and lets a test count how many draws a burst took. SetUp registers
 * the pattern image and fresh counters before any header is made, because the header reads both
 * when it is built.
 */
#include "visuals/Header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "gameobjects/Saga.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "support/TreeDump.h"
#include "utils/Make.h"
#include "utils/ObservableInt.h"
#include "utils/Updater.h"
#include "visuals/Burst.h"
#include "visuals/detail/ColorParticle.h"

namespace {

using testing_support::dumpTree;
using testing_support::ScopedRandom;
using torvane::utils::make;
using torvane::utils::ObservableInt;
using torvane::utils::Updater;
using torvane::vael::gameobjects::Saga;
using torvane::vael::visuals::Burst;
using torvane::vael::visuals::Header;
using torvane::vael::visuals::detail::ColorParticle;

constexpr double PI = std::numbers::pi;

// The header's own children, below the bursts: two meters, the pattern and the strip.
constexpr int FIXED_CHILDREN = 4;

class HeaderTest : public testing_support::TickFixture {
protected:
    void SetUp() override {
        // The header's pattern child must share this asset's pixel buffer; the first test compares
        // it with Assets::getPixelBuffer("pattern").
        assets.addImage("pattern", 144, 22);
        newCounters();
    }
    // The counters as a level starts them.
    static void newCounters() {
        // Each counter is replaced with a new shared object rather than reset in place, so a
        // header from an earlier case keeps listening only to counters that are no longer in use.
        Saga::health = std::make_shared<ObservableInt>(Saga::MAX_HEALTH, 0, Saga::MAX_HEALTH);
        Saga::torch = std::make_shared<ObservableInt>(Saga::MAX_TORCH, 0, Saga::MAX_TORCH);
        Saga::wayRunes = std::make_shared<ObservableInt>(0, 0, Saga::MAX_WAY_RUNES);
    }
    // Every child from index FIXED_CHILDREN onward is taken to be a burst; a child that is not a
    // Burst would show up as a null entry.
    static std::vector<std::shared_ptr<Burst>> bursts(const Header& header) {
        std::vector<std::shared_ptr<Burst>> out;
        for (int i = FIXED_CHILDREN; i < header.numChildren(); ++i)
            out.push_back(std::dynamic_pointer_cast<Burst>(header.getChildAt(i)));
        return out;
    }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedRun run;
    std::shared_ptr<platform::AssetLibrary> library = assets.library();
};

// With an empty script, any random draw made while the full counters are read would run out of
// values; the health meter is mirrored (sx=-1) so that its bar grows leftward from x=-1.5.
TEST_F(HeaderTest, ALevelStartsWithFullBarsUnderThePatternAndNoStrip) {
    ScopedRandom random({});
    auto header = make<Header>();
    EXPECT_EQ(dumpTree(*header),
              "Header x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  Meter x=-1.5 y=7 sx=-1 sy=1 rot=0 alpha=1\n"
              "    Image x=0 y=0 sx=68 sy=1 rot=0 alpha=1\n"
              "    Image x=0 y=1 sx=67 sy=1 rot=0 alpha=1\n"
              "  Meter x=1.5 y=7 sx=1 sy=1 rot=0 alpha=1\n"
              "    Image x=0 y=0 sx=68 sy=1 rot=0 alpha=1\n"
              "    Image x=0 y=1 sx=67 sy=1 rot=0 alpha=1\n"
              "  Image x=-72 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  Image x=-10.5 y=14 sx=1 sy=1 rot=0 alpha=1 add\n");
    EXPECT_EQ(header->getChildAt(0), header->health);
    EXPECT_EQ(header->getChildAt(1), header->torch);
    auto pattern = std::dynamic_pointer_cast<platform::Image>(header->getChildAt(2));
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->buffer(), platform::Assets::getPixelBuffer("pattern"));
    EXPECT_FALSE(pattern->smoothing());
    EXPECT_EQ(header->getChildAt(3), header->shine);
    EXPECT_EQ(header->shine->buffer(), nullptr);
    EXPECT_FALSE(header->shine->smoothing());
    EXPECT_EQ(Updater::get_tick().size(), 0u) << "nothing slides at the start";
}

// The numbers here fit the other tests: health 10 shows 34 of 68 px, so it is half the maximum.
// Torch 0 leaves the lower line at -1. Two runes give a 7-px strip buffer shown 9 px wide and 6
// tall, so sx = 9/7 ≈ 1.2857 and sy = 6/4 = 1.5.
TEST_F(HeaderTest, CountersAlreadyLowOrRunesHeldShowAtOnceWithTheStripsBurst) {
    Saga::health->set_value(10);
    Saga::torch->set_value(0);
    Saga::wayRunes->set_value(2);
    // Ten draws cover the five particles of a two-rune burst, at two draws per particle.
    ScopedRandom random(std::vector<double>(10, 0.5));
    auto header = make<Header>();
    std::string tree = dumpTree(*header);
    EXPECT_EQ(tree.substr(0, tree.find("  Burst")),
              "Header x=0 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  Meter x=-1.5 y=7 sx=-1 sy=1 rot=0 alpha=1\n"
              "    Image x=0 y=0 sx=34 sy=1 rot=0 alpha=1\n"
              "    Image x=0 y=1 sx=33 sy=1 rot=0 alpha=1\n"
              "  Meter x=1.5 y=7 sx=1 sy=1 rot=0 alpha=1\n"
              "    Image x=0 y=0 sx=0 sy=1 rot=0 alpha=1\n"
              "    Image x=0 y=1 sx=-1 sy=1 rot=0 alpha=1\n"
              "  Image x=-72 y=0 sx=1 sy=1 rot=0 alpha=1\n"
              "  Image x=-10.5 y=14 sx=1.2857 sy=1.5 rot=0 alpha=1 add\n");
    auto shown = bursts(*header);
    ASSERT_EQ(shown.size(), 1u);
    // The burst x of -4 fits the rune positions in the gains test: -12 + 4 n, which gives -8 for
    // one rune and 8 for five.
    EXPECT_EQ(testing_support::describeNode(*shown[0]), "Burst x=-4 y=17 sx=1 sy=1 rot=0 alpha=1");
    EXPECT_EQ(shown[0]->numChildren(), 5);
}

// Every draw is 0.25: a directed particle strays -pi/16 from its direction, an undirected one
// flies at pi/2 (down); all at speed 14.
TEST_F(HeaderTest, GainsThrowBurstsFromTheOldEndOfTheBar) {
    struct Case {
        std::string name;
        std::function<void()> before;  // run before the header is made
        std::function<void()> change;
        int particles;  // -1: no burst
        double x, y;
        double angle;
    };
    auto health = [](int v) { return [v] { Saga::health->set_value(v); }; };
    auto torch = [](int v) { return [v] { Saga::torch->set_value(v); }; };
    auto runes = [](int v) { return [v] { Saga::wayRunes->set_value(v); }; };
    auto none = [] {};
    // Health particles head near pi because that bar is mirrored, and torch particles head near 0;
    // each is offset by the -pi/16 stray that a 0.25 draw gives.
    const double left = PI - PI / 16, right = -PI / 16, down = PI / 2;
    // Each burst starts at the old end of its bar. Health 15 → 20 gives x = -1.5 - 68 × 15 / 20 =
    // -52.5, with 2 particles per point gained: a gain of 5 gives 10. Torch 30 → 50 gives 1.5 + 68
    // × 30 / 50, with one particle per 2 points. Gains past the maximum are clamped: 48 → 55
    // counts as 2, so 1 particle, and 49 → 51 counts as 1, so 0. Losses throw nothing.
    const std::vector<Case> cases = {
        {"blood rune", health(15), health(20), 10, -1.5 - 51, 8, left},
        {"blood rune at full health", none, health(25), -1, 0, 0, 0},
        {"a kill's health", health(19), health(20), 2, -1.5 - 64.6, 8, left},
        {"a loss of health", none, health(15), -1, 0, 0, 0},
        {"fire rune", torch(30), torch(50), 10, 1.5 + 40.8, 8, right},
        {"a kill at 48", torch(48), torch(55), 1, 1.5 + 65.28, 8, right},
        {"a kill at 49: an empty burst", torch(49), torch(51), 0, 1.5 + 66.64, 8, right},
        {"the torch burns", none, torch(49), -1, 0, 0, 0},
        {"the first way rune", none, runes(1), 5, -8, 17, down},
        {"the fourth", runes(3), runes(4), 5, 4, 17, down},
        {"the fifth", runes(4), runes(5), 10, 8, 17, down},
        {"five again", runes(5), runes(5), 10, 8, 17, down},
        {"way runes used up", runes(1), runes(0), -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newCounters();
        c.before();
        auto header = make<Header>();
        tick(1.1);  // the bars settle and the bursts of the start end
        ASSERT_EQ(header->numChildren(), FIXED_CHILDREN);

        // Twenty draws cover the largest burst of 10 particles; the check on drawn() confirms
        // exactly two draws per particle.
        ScopedRandom random(std::vector<double>(20, 0.25));
        c.change();
        auto shown = bursts(*header);
        if (c.particles < 0) {
            EXPECT_TRUE(shown.empty());
            // A change that throws no burst must not touch the random source at all.
            EXPECT_EQ(random->drawn(), 0u);
        } else {
            ASSERT_EQ(shown.size(), 1u);
            const Burst& burst = *shown[0];
            EXPECT_NEAR(burst.x(), c.x, 1e-9);
            EXPECT_EQ(burst.y(), c.y);
            ASSERT_EQ(burst.numChildren(), c.particles);
            EXPECT_EQ(random->drawn(), 2u * static_cast<unsigned>(c.particles));
            for (int i = 0; i < burst.numChildren(); ++i) {
                auto p = std::dynamic_pointer_cast<ColorParticle>(burst.getChildAt(i));
                ASSERT_TRUE(p);
                EXPECT_NEAR(p->vx, 14 * std::cos(c.angle), 1e-9);
                EXPECT_NEAR(p->vy, 14 * std::sin(c.angle), 1e-9);
            }
        }
        tick(1);
        EXPECT_EQ(header->numChildren(), FIXED_CHILDREN + (c.particles == 0 ? 1 : 0))
            << "a burst leaves once its particles are done; an empty one stays";
        EXPECT_EQ(Updater::get_tick().size(), 0u);
    }
}

TEST_F(HeaderTest, TheStripGrowsFourPixelsPerRuneAndFreesTheBufferItReplaces) {
    auto header = make<Header>();
    std::shared_ptr<platform::PixelBuffer> previous;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        Saga::wayRunes->set_value(n);
        auto strip = header->shine->buffer();
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->width(), 4 * n - 1);
        EXPECT_EQ(strip->height(), 4);
        EXPECT_TRUE(strip->transparent());
        // The image is shown 2 px wider and 2 px taller than its 4-px-high buffer, so the 1-px
        // transparent border around the core is stretched and smoothed.
        EXPECT_NEAR(header->shine->width(), 4 * n + 1, 1e-9);
        EXPECT_NEAR(header->shine->height(), 6, 1e-9);
        EXPECT_TRUE(header->shine->smoothing());
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < strip->width(); ++x) {
                // Only the inner rows 1 and 2, minus the first and last column, carry the strip
                // colour; the border pixels stay fully transparent.
                bool core = x >= 1 && x < strip->width() - 1 && y >= 1 && y < 3;
                EXPECT_EQ(strip->getPixel32(x, y), core ? 0xFF266280u : 0u) << x << "," << y;
            }
        }
        // Each new rune count builds a new buffer and disposes of the one it replaces, so only the
        // newest buffer stays live.
        if (previous) {
            EXPECT_TRUE(previous->disposed());
        }
        EXPECT_FALSE(strip->disposed());
        previous = strip;
    }
    // Dropping to zero runes removes the buffer entirely and disposes of the last one.
    Saga::wayRunes->set_value(0);
    EXPECT_EQ(header->shine->buffer(), nullptr);
    EXPECT_TRUE(previous->disposed());
}

TEST_F(HeaderTest, AHeaderOffTheStageAndDroppedIsFreedWithNothingLeftBehind) {
    auto stage = std::make_shared<platform::Stage>();
    std::weak_ptr<Header> weak;
    {
        auto header = stage->addChild(make<Header>());
        weak = header;
        Saga::torch->set_value(30);
        // The 0.2 s tick lets the torch's downward slide from 50 to 30 finish; the later rise to
        // 50 then slides again and throws 10 particles.
        tick(0.2);
        Saga::torch->set_value(50);    // a slide and a burst of 10
        Saga::health->set_value(15);   // a slide
        Saga::wayRunes->set_value(3);  // a strip and a burst of 5
        tick(0.05);
        stage->removeChild(header);
    }
    EXPECT_TRUE(weak.expired());
    // Dropping the header must leave no listener on any of the three counters; later changes then
    // reach nothing, and no particle has yet been recycled.
    EXPECT_EQ(Saga::health->changed2.size(), 0u);
    EXPECT_EQ(Saga::torch->changed2.size(), 0u);
    EXPECT_EQ(Saga::wayRunes->changed.size(), 0u);
    Saga::health->set_value(20);
    Saga::wayRunes->set_value(4);
    EXPECT_TRUE(ColorParticle::pool.recycled.empty());

    tick(0.05);
    // The 10 torch particles and 5 rune particles outlive their header and keep ticking until they
    // finish.
    EXPECT_EQ(Updater::get_tick().size(), 15u) << "only the particles still play";
    tick(1);
    EXPECT_EQ(Updater::get_tick().size(), 0u);
    EXPECT_EQ(ColorParticle::pool.recycled.size(), 15u) << "and they came back to their pool";
}

}  // namespace
