/*
 * Tests AssetBudget. reserve(n) returns a reservation that tests true only when n fits under the
 * limit, and its bytes come back when it is reset. holding ties a reservation to a shared asset,
 * so the bytes are returned only when the last copy of that asset goes.
 */
#include "platform/AssetBudget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace {

using platform::AssetBudget;

TEST(AssetBudgetTest, ReservationsFitUpToTheLimitAndGiveTheirBytesBack) {
    AssetBudget budget(100);
    auto sixty = budget.reserve(60);
    ASSERT_TRUE(sixty);
    // 60 + 41 = 101 exceeds 100, but 60 + 40 = 100 fits exactly. Once full, a zero-byte request
    // still succeeds while one more byte fails.
    EXPECT_FALSE(budget.reserve(41));
    auto forty = budget.reserve(40);
    ASSERT_TRUE(forty);
    EXPECT_EQ(budget.used(), 100u);
    EXPECT_TRUE(budget.reserve(0));
    EXPECT_FALSE(budget.reserve(1));
    sixty.reset();
    EXPECT_EQ(budget.used(), 40u);
    EXPECT_TRUE(budget.reserve(60));
    EXPECT_FALSE(budget.reserve(101)) << "more than the whole budget";
}

// With a limit of max - 1 and max - 10 in use, adding max or 20 would overflow a 64-bit sum. Both
// must be refused, and 9 fills the budget exactly to its limit.
TEST(AssetBudgetTest, SizesNearTheTopOfTheRangeDoNotWrapRound) {
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    AssetBudget budget(most - 1);
    auto nearlyAll = budget.reserve(most - 10);
    ASSERT_TRUE(nearlyAll);
    EXPECT_FALSE(budget.reserve(most));
    EXPECT_FALSE(budget.reserve(20));
    EXPECT_TRUE(budget.reserve(9));
}

TEST(AssetBudgetTest, AnAssetHeldWithItsReservationGivesTheBytesBackWhenItGoes) {
    std::optional<AssetBudget> budget(std::in_place, 10);
    auto reservation = budget->reserve(8);
    std::weak_ptr<int> watch;
    std::shared_ptr<int> held;
    {
        auto asset = std::make_shared<int>(7);
        watch = asset;
        held = AssetBudget::holding(std::move(asset), std::move(reservation));
    }
    ASSERT_TRUE(held);
    EXPECT_EQ(*held, 7);
    EXPECT_EQ(budget->used(), 8u);
    auto copy = held;
    held.reset();
    EXPECT_EQ(budget->used(), 8u) << "a copy still holds the asset";
    copy.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(budget->used(), 0u);

    // An asset may outlive the loader and its budget.
    auto late = AssetBudget::holding(std::make_shared<int>(1), budget->reserve(5));
    // The budget is destroyed before the asset holding its reservation; releasing the asset
    // afterwards must not crash.
    budget.reset();
    late.reset();
}

}  // namespace
