#include "visuals/MonsterSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameobjects/Monster.h"
#include "gameobjects/Saga.h"
#include "platform/AssetLibrary.h"
#include "platform/Container.h"
#include "platform/Tile.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "visuals/Burst.h"
#include "visuals/MonsterSwirl.h"

namespace {

using testing_support::ScopedRandom;
using torvane::utils::Updater;
using torvane::vael::gameobjects::Card;
using torvane::vael::gameobjects::Monster;
using torvane::vael::gameobjects::Saga;
using torvane::vael::visuals::Burst;
using torvane::vael::visuals::MonsterSprite;
using torvane::vael::visuals::MonsterSwirl;

// One swirl() with the swirl at the left, top corner of its area and the next after `delay`
// draws: x, y, the swirl's four, then the delay.
std::vector<double> swirlDraws(double x, double y, double delay) {
    return {x, y, 0, 0, 0, 0, delay};
}

class MonsterSpriteTest : public testing_support::TickFixture {
protected:
    void SetUp() override {
        assets.addImage("monsters", 24, 45);
        assets.addImage("monster_swirl", 12, 12);
    }

    // A monster (its deck drawn from a seeded source), with no sprite yet.
    static std::shared_ptr<Monster> monsterAt(int x, int y, bool boss = false) {
        testing_support::SeededRandom seeded(7);
        return Monster::make(x, y, boss);
    }
    // Its sprite, owned by the monster as in the game; the first swirl waits `delay` x 2 seconds.
    static std::shared_ptr<MonsterSprite> spriteOf(const std::shared_ptr<Monster>& m, double delay = 0.5) {
        ScopedRandom random(swirlDraws(0.5, 0.5, delay));
        auto sprite = torvane::utils::make<MonsterSprite>(m);
        m->sprite = sprite;
        EXPECT_EQ(random->left(), 0u);
        return sprite;
    }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedRun run;
    std::shared_ptr<platform::AssetLibrary> library = assets.library();
};

TEST_F(MonsterSpriteTest, TheFrameIsTwiceTheCardPlusOneForTheBoss) {
    struct Case {
        bool boss;
        Card card;
        int frame;
    };
    const Case cases[] = {
        {false, Card::WEAK, 0}, {false, Card::NORMAL, 2}, {false, Card::STRONG, 4},
        {true, Card::WEAK, 1},  {true, Card::NORMAL, 3},  {true, Card::STRONG, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        auto m = monsterAt(1, 1, c.boss);
        m->deck.hand = c.card;
        auto sprite = spriteOf(m);
        EXPECT_EQ(sprite->image->tile->id, c.frame) << "the first frame is already right";
        EXPECT_FALSE(sprite->image->smoothing());

        m->deck.hand = Card::STRONG;
        m->deck.changed.dispatch(Card::STRONG);
        EXPECT_EQ(sprite->image->tile->id, 4 + (c.boss ? 1 : 0)) << "follows the deck";
        run.clear();
    }
}

// Right of the hero's column faces left; in the column the facing stays (right for a new one).
// The picture stays centred on the origin either way.
TEST_F(MonsterSpriteTest, TurnsToTheHerosColumn) {
    struct Case {
        int before, after;
        double scaleX, x;
    };
    const Case cases[] = {
        {3, 3, 1, -6}, {2, 2, 1, -6}, {4, 4, -1, 6}, {4, 3, -1, 6}, {2, 3, 1, -6}, {4, 2, 1, -6},
    };
    Saga::centerx = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        auto m = monsterAt(c.before, 0);
        auto sprite = spriteOf(m);
        m->x = c.after;
        sprite->turn();
        EXPECT_EQ(sprite->image->scaleX(), c.scaleX);
        EXPECT_EQ(sprite->image->x(), c.x);
    }
}

// The sprite's origin is 3 pixels below the point; a slide takes 0.3 seconds, and `place` or a
// new slide halts the one running where it is.
TEST_F(MonsterSpriteTest, SlidesAndLandsThreePixelsBelowTheCellCentre) {
    auto sprite = spriteOf(monsterAt(1, 1));
    ScopedRandom random(std::vector<double>(30, 0.5));
    sprite->place(24, 40);
    EXPECT_EQ(sprite->x(), 24);
    EXPECT_EQ(sprite->y(), 43);

    sprite->offset(16, -16);
    tick(0.15);
    EXPECT_DOUBLE_EQ(sprite->x(), 32);
    EXPECT_DOUBLE_EQ(sprite->y(), 35);
    sprite->offset(-16, 0);  // from (32, 35)
    tick(0.15);
    EXPECT_DOUBLE_EQ(sprite->x(), 24);
    EXPECT_DOUBLE_EQ(sprite->y(), 35);
    sprite->place(8, 8);
    tick(0.15);
    EXPECT_EQ(sprite->x(), 8);
    EXPECT_EQ(sprite->y(), 11);
}

// The picture's bottom edge rides 2 pixels above the origin, 4 at mid-cycle, one hop a second.
TEST_F(MonsterSpriteTest, BobsOnceASecond) {
    auto m = monsterAt(1, 1);
    auto sprite = spriteOf(m, 0.9);
    EXPECT_DOUBLE_EQ(sprite->image->y(), -17);
    ScopedRandom random(std::vector<double>(30, 0.5));
    const auto first = sprite->bounce;
    tick(0.5);
    EXPECT_NEAR(sprite->image->y(), -19, 1e-9);
    tick(0.5);
    EXPECT_NEAR(sprite->image->y(), -17, 1e-9);
    ASSERT_NE(sprite->bounce, first) << "the next cycle";
    EXPECT_FALSE(sprite->bounce->paused);
    EXPECT_TRUE(first->paused);
}

// A swirl goes behind the picture anywhere in the 12 x 15 area above the origin; the next waits
// random x the number of children.
TEST_F(MonsterSpriteTest, SwirlsBehindThePicture) {
    struct Case {
        double rx, ry, x, y;
    };
    const Case cases[] = {{0, 0, -6, -15}, {0.5, 0.5, 0, -7.5}, {0.75, 0.8, 3, -3}};
    for (const auto& c : cases) {
        auto m = monsterAt(1, 1);
        std::shared_ptr<MonsterSprite> sprite;
        {
            ScopedRandom random(swirlDraws(c.rx, c.ry, 0.25));
            sprite = torvane::utils::make<MonsterSprite>(m);
        }
        ASSERT_EQ(sprite->numChildren(), 2);
        EXPECT_EQ(sprite->getChildAt(1), sprite->image);
        auto first = sprite->getChildAt(0);
        EXPECT_DOUBLE_EQ(first->x(), c.x);
        EXPECT_DOUBLE_EQ(first->y(), c.y);

        ScopedRandom random(swirlDraws(0, 0, 0.5));
        tick(0.49);
        EXPECT_EQ(sprite->numChildren(), 2) << "0.25 x 2 children";
        tick(0.02);
        ASSERT_EQ(sprite->numChildren(), 3);
        EXPECT_NE(sprite->getChildAt(0), first) << "the newest is at the bottom";
        EXPECT_EQ(random->left(), 0u) << "the next waits 0.5 x 3 seconds";
        m->destroy();
        tick(1.5);
        tick(0.5);
        EXPECT_EQ(MonsterSwirl::pool.recycled.size(), 2u);
        caches.clear();
    }
}

// Black particles in the parent, three per point lost, level with the middle of the picture.
TEST_F(MonsterSpriteTest, DamageBurstsIntoTheParent) {
    struct Case {
        int n;
        int particles;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 3}, {2, 6}};
    auto layer = std::make_shared<platform::Container>();
    auto sprite = spriteOf(monsterAt(1, 1));
    layer->addChild(sprite);
    sprite->place(24, 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        ScopedRandom random(std::vector<double>(static_cast<std::size_t>(c.particles) * 4 + 4, 0.5));
        sprite->damage(c.n, 0);
        if (c.particles == 0) {
            EXPECT_EQ(layer->numChildren(), 1);
            continue;
        }
        ASSERT_EQ(layer->numChildren(), 2);
        auto burst = std::dynamic_pointer_cast<Burst>(layer->getChildAt(1));
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->numChildren(), c.particles);
        EXPECT_EQ(burst->x(), 24);
        EXPECT_DOUBLE_EQ(burst->y(), 43 - 17 + 7.5);
        layer->removeChild(burst);
    }

    ScopedRandom none({});
    layer->removeChild(sprite);
    sprite->damage(3, 0);  // nowhere to show it: no burst and no draw
}

// Both loops end at their next turn once the monster is out of play (killed, destroyed, or its
// deactivate called); swirls already running finish and go back to the pool.
TEST_F(MonsterSpriteTest, TheLoopsEndWithTheMonster) {
    enum class End { Killed, Destroyed, Deactivated };
    for (End end : {End::Killed, End::Destroyed, End::Deactivated}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto m = monsterAt(1, 1);
        auto sprite = spriteOf(m, 0.9);
        ScopedRandom random(std::vector<double>(30, 0.5));
        tick(0.5);
        switch (end) {
            case End::Killed:
                m->hp = 0;
                break;
            case End::Destroyed:
                m->destroy();
                break;
            case End::Deactivated:
                sprite->deactivate();
                sprite->deactivate();
                break;
        }
        tick(0.6);
        tick(1.3);
        EXPECT_EQ(sprite->numChildren(), 1);
        EXPECT_EQ(MonsterSwirl::pool.recycled.size(), 1u);
        EXPECT_EQ(Updater::get_tick().size(), 0u);
        EXPECT_EQ(random->drawn(), 0u);
        caches.clear();
    }
}

// A boss back within a second keeps one bob and one swirl chain: its loops of the earlier life
// end, and its new ones start.
TEST_F(MonsterSpriteTest, ARespawnEndsTheLoopsOfTheEarlierLife) {
    auto boss = monsterAt(2, 2, true);
    auto sprite = spriteOf(boss, 0.9);
    ScopedRandom random(std::vector<double>(60, 0.5));
    tick(0.5);
    boss->destroy();
    const auto listeners = Updater::get_tick().size();  // bob, swirl timer, one swirl
    boss->respawn(3, 3);
    EXPECT_EQ(Updater::get_tick().size(), listeners + 1) << "one more swirl";
    EXPECT_DOUBLE_EQ(sprite->image->y(), -17) << "a new cycle from its start";
    tick(0.5);
    EXPECT_NEAR(sprite->image->y(), -19, 1e-9);
}

// A monster dropped without being destroyed frees its sprite: its bob and swirl timer end, the
// running swirls finish, and nothing stays on the tick.
TEST_F(MonsterSpriteTest, ADroppedMonsterFreesItsSprite) {
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        auto layer = std::make_shared<platform::Container>();
        auto m = monsterAt(1, 1);
        Saga::entities.push_back(m);
        std::weak_ptr<MonsterSprite> sprite = spriteOf(m);
        if (shown) layer->addChild(sprite.lock());
        Saga::entities.clear();
        m.reset();
        EXPECT_EQ(sprite.expired(), !shown);

        ScopedRandom random(std::vector<double>(30, 0.5));
        tick(1);
        tick(1);
        EXPECT_EQ(Updater::get_tick().size(), 0u);
        EXPECT_EQ(MonsterSwirl::pool.recycled.size(), 1u);
        EXPECT_EQ(random->drawn(), 0u);
        layer.reset();
        EXPECT_TRUE(sprite.expired());
        caches.clear();
    }
}

}  // namespace
