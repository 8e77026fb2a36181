/*
 * Checks the base class for pooled effects, where each effect names itself as the template
 * argument. `play` runs a tween for the given time and passes the ratio, from 0 to 1, to a member
 * function on each tick. When the tween ends, the effect leaves its parent and goes back to its
 * own class's pool. The tests cover that handover, a parent freed mid-play, and separate pools for
 * two classes.
 */
#include "visuals/PooledEffect.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Container.h"
#include "support/ScopedCaches.h"
#include "support/TickFixture.h"

namespace {

using torvane::vael::visuals::PooledEffect;

class Spark : public PooledEffect<Spark> {
public:
    // The ratio runs from 0 to 1 over `time` seconds, so alpha falls from 1 to 0; 0.25 into a
    // 0.5-second run it is 0.5.
    void run(double time) { play(time, &Spark::onUpdate); }
    void onUpdate(double t) { setAlpha(1 - t); }
};

// A second effect of the same shape: it must get a pool of its own.
class Ember : public PooledEffect<Ember> {
public:
    void run(double time) { play(time, &Ember::onUpdate); }
    void onUpdate(double t) { setScaleX(t); }
};

class PooledEffectTest : public testing_support::TickFixture {
protected:
    testing_support::ScopedCaches caches;
};

TEST_F(PooledEffectTest, AtTheEndItLeavesItsParentThenGoesBackToItsPool) {
    auto layer = std::make_shared<platform::Container>();
    auto spark = Spark::pool.get();
    spark->run(0.5);
    EXPECT_EQ(spark->alpha(), 1) << "the first ratio is applied at once";
    layer->addChild(spark);
    tick(0.25);
    EXPECT_DOUBLE_EQ(spark->alpha(), 0.5);
    EXPECT_TRUE(Spark::pool.recycled.empty());
    tick(0.25);
    EXPECT_EQ(spark->parent(), nullptr);
    EXPECT_EQ(layer->numChildren(), 0);
    ASSERT_EQ(Spark::pool.recycled.size(), 1u);
    EXPECT_EQ(Spark::pool.get(), spark) << "the next effect reuses it";
    EXPECT_EQ(torvane::utils::Updater::get_tick().size(), 0u);
}

TEST_F(PooledEffectTest, PlaysToItsEndWhenTheNodeItWasPlacedOnIsGone) {
    std::weak_ptr<platform::Container> weakLayer;
    std::weak_ptr<Spark> weakSpark;
    {
        auto layer = std::make_shared<platform::Container>();
        weakLayer = layer;
        auto spark = Spark::pool.get();
        weakSpark = spark;
        spark->run(1);
        layer->addChild(spark);
    }
    EXPECT_TRUE(weakLayer.expired()) << "an effect does not keep its parent alive";
    EXPECT_FALSE(weakSpark.expired()) << "its tween holds it while it plays";
    // The layer is already freed, so at the end there is no parent to leave, yet the spark still
    // reaches the pool.
    tick(1);
    ASSERT_EQ(Spark::pool.recycled.size(), 1u);
    EXPECT_EQ(Spark::pool.recycled[0], weakSpark.lock());
}

// Spark and Ember differ only in their template argument, so each class's get must hand back its
// own recycled instance and never the other's.
TEST_F(PooledEffectTest, EachEffectClassHasItsOwnPool) {
    auto spark = Spark::pool.get();
    auto ember = Ember::pool.get();
    spark->run(0.1);
    ember->run(0.1);
    tick(0.1);
    EXPECT_EQ(Spark::pool.recycled.size(), 1u);
    EXPECT_EQ(Ember::pool.recycled.size(), 1u);
    EXPECT_EQ(Spark::pool.get(), spark);
    EXPECT_EQ(Ember::pool.get(), ember);
}

}  // namespace
