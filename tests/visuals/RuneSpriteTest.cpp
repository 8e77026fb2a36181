#include "visuals/RuneSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameobjects/Rune.h"
#include "gameobjects/Saga.h"
#include "platform/AssetLibrary.h"
#include "platform/Container.h"
#include "platform/Tile.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"

namespace {

using testing_support::ScopedRandom;
using torvane::utils::Updater;
using torvane::vael::gameobjects::Rune;
using torvane::vael::gameobjects::RuneType;
using torvane::vael::gameobjects::Saga;
using torvane::vael::visuals::RuneSprite;
using torvane::vael::visuals::detail::RuneImage;

class RuneSpriteTest : public testing_support::TickFixture {
protected:
    void SetUp() override {
        // Three cells of 7 x 9.
        assets.addImage("runes", 21, 9);
    }

    // A rune owning its sprite, as the game makes them.
    std::shared_ptr<RuneSprite> spriteOf(const std::shared_ptr<Rune>& rune) {
        auto sprite = torvane::utils::make<RuneSprite>(rune);
        rune->sprite = sprite;
        return sprite;
    }
    static std::shared_ptr<RuneImage> child(const RuneSprite& sprite, int i) {
        return std::dynamic_pointer_cast<RuneImage>(sprite.getChildAt(i));
    }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedRun run;
    std::shared_ptr<platform::AssetLibrary> library = assets.library();
};

// The picture and the first copy show the rune's frame, centred; the copy starts at once, at
// half alpha and full size: its first jitter is drawn but moves nothing. Then the delay is drawn.
TEST_F(RuneSpriteTest, APictureAndItsFirstCopyShowTheRuneCentred) {
    for (RuneType type : {RuneType::FIRE, RuneType::BLOOD, RuneType::ROAD}) {
        const int frame = static_cast<int>(type);
        SCOPED_TRACE(frame);
        ScopedRandom random({0.9, 0.1, 0.5, 0.5, 0.5});
        auto rune = Rune::make(2, 3, type);
        auto sprite = spriteOf(rune);
        EXPECT_EQ(random->drawn(), 3u);
        EXPECT_EQ(sprite->index, frame);
        EXPECT_EQ(sprite->blendMode(), platform::BlendMode::Add);
        ASSERT_EQ(sprite->numChildren(), 2);
        for (int i : {0, 1}) {
            auto image = child(*sprite, i);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->tile->id, frame);
            EXPECT_EQ(image->x(), -3.5);
            EXPECT_EQ(image->y(), -4.5);
            EXPECT_EQ(image->scaleX(), 1);
            EXPECT_FALSE(image->smoothing());
        }
        EXPECT_EQ(child(*sprite, 0)->alpha(), 1);
        EXPECT_EQ(child(*sprite, 1)->alpha(), 0.5);

        sprite->place(24, 40);
        sprite->deactivate();
        EXPECT_EQ(sprite->x(), 24);
        EXPECT_EQ(sprite->y(), 40);
        rune->destroy();
        tick(1.1);  // the copy ends and the pending flicker finds the rune gone
    }
}

// The copy grows to twice the size while it fades; each step centres it again, then adds a
// jitter of up to p pixels per axis. At the end it leaves the sprite for the pool, and the next
// flicker (after random x 2 seconds) takes it back.
TEST_F(RuneSpriteTest, ACopyGrowsFadesTremblesAndIsReused) {
    ScopedRandom random({0.5, 0.5, 0.45, 0.75, 0.25, 1.0, 0.0, 0.5, 0.5, 0.2, 0.5, 0.5});
    auto rune = Rune::make(0, 0, RuneType::FIRE);
    auto sprite = spriteOf(rune);
    auto copy = child(*sprite, 1);

    tick(0.25);  // p = 0.5: 10.5 x 13.5, jitter +0.25 and -0.25
    EXPECT_DOUBLE_EQ(copy->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(copy->scaleY(), 1.5);
    EXPECT_DOUBLE_EQ(copy->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(copy->x(), -5.25 + 0.25);
    EXPECT_DOUBLE_EQ(copy->y(), -6.75 - 0.25);

    tick(0.25);  // p = 1: 14 x 18, jitter +1 and -1, then back to the pool
    EXPECT_DOUBLE_EQ(copy->scaleX(), 2);
    EXPECT_EQ(copy->alpha(), 0);
    EXPECT_DOUBLE_EQ(copy->x(), -7 + 1);
    EXPECT_DOUBLE_EQ(copy->y(), -9 - 1);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(sprite->numChildren(), 1);
    ASSERT_EQ(RuneSprite::pool.recycled.size(), 1u);

    tick(0.39);
    EXPECT_EQ(sprite->numChildren(), 1) << "the delay was 0.9 seconds";
    tick(0.02);
    ASSERT_EQ(sprite->numChildren(), 2);
    EXPECT_EQ(child(*sprite, 1), copy);
    EXPECT_TRUE(RuneSprite::pool.recycled.empty());
    EXPECT_EQ(copy->alpha(), 0.5);
    EXPECT_EQ(copy->scaleX(), 1);
    EXPECT_EQ(random->left(), 2u);
    rune->destroy();
    tick(0.5);
}

// Delays of 0: a copy every tick. Once the rune is out of play the running copies finish and go
// back to the pool, the pending flicker starts no other, and nothing is left on the tick. The
// rune may be destroyed, or just dropped (a new level replaces the list without destroying).
TEST_F(RuneSpriteTest, TheFlickerEndsWithTheRune) {
    enum class End { Destroyed, DroppedWhileShown, DroppedAlone };
    for (End end : {End::Destroyed, End::DroppedWhileShown, End::DroppedAlone}) {
        SCOPED_TRACE(static_cast<int>(end));
        ScopedRandom random(std::vector<double>(40, 0.0));
        auto layer = std::make_shared<platform::Container>();
        auto rune = Rune::make(1, 1, RuneType::BLOOD);
        Saga::entities.push_back(rune);
        std::weak_ptr<RuneSprite> sprite = spriteOf(rune);
        if (end != End::DroppedAlone) layer->addChild(sprite.lock());
        tick(0.1);
        ASSERT_EQ(sprite.lock()->numChildren(), 3) << "two copies running";

        if (end == End::Destroyed) {
            rune->destroy();
            EXPECT_EQ(layer->numChildren(), 0);
        }
        Saga::entities.clear();
        rune.reset();
        EXPECT_EQ(sprite.expired(), end != End::DroppedWhileShown)
            << "a destroyed rune's sprite is off the layer";

        tick(0.1);
        tick(0.4);
        EXPECT_EQ(RuneSprite::pool.recycled.size(), 2u);
        EXPECT_EQ(Updater::get_tick().size(), 0u);
        if (auto s = sprite.lock()) {
            EXPECT_EQ(s->numChildren(), 1);
        }
        layer.reset();
        EXPECT_TRUE(sprite.expired());
        caches.clear();
    }
}

}  // namespace
