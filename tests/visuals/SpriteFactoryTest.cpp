/*
 * Installs a SpriteFactory as the run's factory through ScopedRun. It then checks that making a
 * rune or a monster gives it a sprite of the matching visual class. Each sprite is its own display
 * node and points back to its entity through a weak reference.
 */
#include "visuals/SpriteFactory.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameobjects/Monster.h"
#include "gameobjects/Rune.h"
#include "gameobjects/Saga.h"
#include "platform/AssetLibrary.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "visuals/MonsterSprite.h"
#include "visuals/MonsterSwirl.h"
#include "visuals/RuneSprite.h"

namespace {

namespace go = torvane::vael::gameobjects;
namespace vis = torvane::vael::visuals;

class SpriteFactoryTest : public testing_support::TickFixture {
protected:
    void SetUp() override {
        assets.addImage("runes", 21, 9);
        assets.addImage("monsters", 24, 45);
        assets.addImage("monster_swirl", 12, 12);
    }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedRun run{std::make_shared<vis::SpriteFactory>()};
};

// Installed, it gives new entities their sprites; each sprite is its own node and refers back
// to its entity.
TEST_F(SpriteFactoryTest, NewEntitiesGetTheirSprites) {
    // Making the rune's sprite and the monster's deck draws random numbers; a seeded source makes
    // those draws the same on every run.
    testing_support::SeededRandom seeded(3);
    auto rune = go::Rune::make(1, 2, go::RuneType::ROAD);
    auto runeSprite = std::dynamic_pointer_cast<vis::RuneSprite>(rune->sprite);
    ASSERT_NE(runeSprite, nullptr);
    EXPECT_EQ(runeSprite->node().get(), runeSprite.get());
    EXPECT_EQ(runeSprite->rune.lock(), rune);
    // The frame index is the rune type's value, 2 for ROAD.
    EXPECT_EQ(runeSprite->index, 2);

    auto monster = go::Monster::make(3, 4, true);
    auto monsterSprite = std::dynamic_pointer_cast<vis::MonsterSprite>(monster->view());
    ASSERT_NE(monsterSprite, nullptr);
    EXPECT_EQ(monsterSprite->node().get(), monsterSprite.get());
    EXPECT_EQ(monsterSprite->monster.lock(), monster);
    // Monster frames are twice the card, plus one for a boss, so a boss always has an odd id.
    EXPECT_EQ(monsterSprite->image->tile->id % 2, 1) << "the boss's pictures";

    // place is called through the EntityView interface. The monster sprite puts its origin 3
    // pixels below the point, so y 8 becomes 11.
    monster->view()->place(8, 8);
    EXPECT_EQ(monsterSprite->y(), 11) << "the sprite's own placing, through the view";
}

}  // namespace
