#include "visuals/SpriteFactory.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameobjects/Monster.h"
#include "gameobjects/Rune.h"
#include "gameobjects/Saga.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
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
        TickFixture::SetUp();
        go::Saga::resetForTests();
        auto library = std::make_shared<platform::AssetLibrary>();
        platform::Assets::registerLibrary("default", library);
        library->addImage("runes", std::make_shared<platform::PixelBuffer>(21, 9, true, 0));
        library->addImage("monsters", std::make_shared<platform::PixelBuffer>(24, 45, true, 0));
        library->addImage("monster_swirl", std::make_shared<platform::PixelBuffer>(12, 12, true, 0));
        vis::detail::RuneImage::alphabet = nullptr;
        vis::MonsterSprite::atlas = nullptr;
        go::ViewFactory::install(std::make_shared<vis::SpriteFactory>());
    }
    void TearDown() override {
        go::ViewFactory::install(nullptr);
        go::Saga::resetForTests();
        go::Monster::reset();
        vis::RuneSprite::pool.clear();
        vis::MonsterSwirl::pool.clear();
        vis::detail::RuneImage::alphabet = nullptr;
        vis::MonsterSprite::atlas = nullptr;
        platform::Assets::reset();
        TickFixture::TearDown();
    }
};

// Installed, it gives new entities their sprites; each sprite is its own node and refers back
// to its entity.
TEST_F(SpriteFactoryTest, NewEntitiesGetTheirSprites) {
    testing_support::SeededRandom seeded(3);
    auto rune = go::Rune::make(1, 2, go::RuneType::ROAD);
    auto runeSprite = std::dynamic_pointer_cast<vis::RuneSprite>(rune->sprite);
    ASSERT_NE(runeSprite, nullptr);
    EXPECT_EQ(runeSprite->node().get(), runeSprite.get());
    EXPECT_EQ(runeSprite->rune.lock(), rune);
    EXPECT_EQ(runeSprite->index, 2);

    auto monster = go::Monster::make(3, 4, true);
    auto monsterSprite = std::dynamic_pointer_cast<vis::MonsterSprite>(monster->view());
    ASSERT_NE(monsterSprite, nullptr);
    EXPECT_EQ(monsterSprite->node().get(), monsterSprite.get());
    EXPECT_EQ(monsterSprite->monster.lock(), monster);
    EXPECT_EQ(monsterSprite->image->tile->id % 2, 1) << "the boss's pictures";

    monster->view()->place(8, 8);
    EXPECT_EQ(monsterSprite->y(), 11) << "the sprite's own placing, through the view";
}

}  // namespace
