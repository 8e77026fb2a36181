/*
 * Checks that the title screen's flame and the torch flame are unrelated types with separate
 * pools. At compile time, neither derives from the other and the two pool types differ. At run
 * time, each flame ends, goes back to its own pool, and comes out again from that pool only.
 */
#include "scenes/FlameParticle.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "platform/Container.h"
#include "support/ScopedCaches.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "visuals/FlameParticle.h"

namespace {

using TitleFlame = torvane::vael::scenes::FlameParticle;
using TorchFlame = torvane::vael::visuals::FlameParticle;

static_assert(!std::is_base_of_v<TitleFlame, TorchFlame> && !std::is_base_of_v<TorchFlame, TitleFlame>);
static_assert(!std::is_same_v<decltype(TitleFlame::pool), decltype(TorchFlame::pool)>);

class TitleFlameTest : public testing_support::TickFixture {
protected:
    testing_support::ScopedCaches caches;
};

// Each kind goes back to its own pool when it ends, and each pool hands out only its own kind.
TEST_F(TitleFlameTest, TitleAndTorchFlamesNeverShareAPool) {
    // Six zero draws feed the emission of both flames.
    testing_support::ScopedRandom random({0, 0, 0, 0, 0, 0});
    auto title = std::make_shared<platform::Container>();
    auto hero = std::make_shared<platform::Container>();
    auto titleFlame = TitleFlame::pool.get();
    auto torchFlame = TorchFlame::pool.get();
    title->addChild(titleFlame->emit(2, 0));
    hero->addChild(torchFlame->emit(5, -13));
    // One second is enough for both flames to end and be recycled.
    tick(1);

    ASSERT_EQ(TitleFlame::pool.recycled.size(), 1u);
    ASSERT_EQ(TorchFlame::pool.recycled.size(), 1u);
    // Getting from each pool returns the very object recycled into it.
    EXPECT_EQ(TitleFlame::pool.get(), titleFlame);
    EXPECT_EQ(TorchFlame::pool.get(), torchFlame);
}

}  // namespace
