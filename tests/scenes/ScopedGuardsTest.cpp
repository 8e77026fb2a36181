// Guards held side by side by one fixture, with no common base: at the end each has put back what
// it touched, whatever the test left behind.
#include <gtest/gtest.h>

#include <memory>

#include "gameobjects/Monster.h"
#include "gameobjects/Rune.h"
#include "gameobjects/Saga.h"
#include "gameobjects/ViewFactory.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "scenes/EffectPools.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScopedTick.h"
#include "utils/BitmapUtils.h"
#include "utils/Updater.h"
#include "visuals/MonsterSprite.h"
#include "visuals/SpriteFactory.h"
#include "visuals/detail/RuneImage.h"

namespace {

namespace go = torvane::vael::gameobjects;
namespace vis = torvane::vael::visuals;

// Members are destroyed in the reverse order of their declaration, so run is undone first and
// ticks last.
struct Fixture {
    testing_support::ScopedTick ticks;
    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    // Installs the sprite views, which the test expects to find uninstalled after the fixture is
    // gone.
    testing_support::ScopedRun run{std::make_shared<vis::SpriteFactory>()};
};

TEST(ScopedGuardsTest, GuardsComposeAndEachPutsBackWhatItTouched) {
    auto before = std::make_shared<platform::AssetLibrary>();
    // An outer guard with a fresh library, so the fixture's own asset guard has to put exactly
    // this one back.
    testing_support::ScopedAssets outer(before);
    {
        Fixture f;
        f.assets.addImage("runes", 21, 9);
        f.assets.addImage("monsters", 24, 45);
        f.assets.addImage("monster_swirl", 12, 12);
        f.assets.addImage("swirl", 16, 16);
        // Touches global state beyond the assets: the entity list, the monster count and the color
        // cache.
        go::Saga::entities.push_back(go::Rune::make(3, 3, go::RuneType::FIRE));
        go::Saga::entities.push_back(go::Monster::make(4, 4, false));
        torvane::utils::BitmapUtils::getColor(0x102030);
        // Forty ticks of 0.1, four seconds in all, so the sprites' effects start on the shared
        // tick.
        for (int i = 0; i < 40; ++i)
            f.ticks.tick(0.1);
        screens_testing::fillEveryEffectPool();
        ASSERT_NE(vis::detail::RuneImage::alphabet, nullptr);
        ASSERT_NE(vis::MonsterSprite::atlas, nullptr);
        ASSERT_NE(go::Monster::count, 0);
    }
    // The fixture has left scope here, so every global it touched must be back to its empty state.
    EXPECT_EQ(screens_testing::filledEffectPools(), 0);
    EXPECT_EQ(vis::detail::RuneImage::alphabet, nullptr);
    EXPECT_EQ(vis::MonsterSprite::atlas, nullptr);
    EXPECT_TRUE(torvane::utils::BitmapUtils::colors.empty());

    EXPECT_TRUE(go::Saga::entities.empty());
    EXPECT_EQ(go::Monster::count, 0);
    EXPECT_EQ(dynamic_cast<vis::SpriteFactory*>(&go::ViewFactory::installed()), nullptr)
        << "the do-nothing views are back";
    EXPECT_EQ(torvane::utils::Updater::get_tick().size(), 0u);
    EXPECT_EQ(platform::Assets::getLibrary("default"), before);
}

}  // namespace
