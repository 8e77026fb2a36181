// The defeat and victory screens as drawn on the player's 480 x 480 window: the logical
// 160 x 160 screen scaled 3 x, opened as the game opens them and played on 50 ms frames.
#include <gtest/gtest.h>

#include <memory>

#include "gameobjects/Saga.h"
#include "golden/GoldenFixture.h"
#include "pellam/Scene.h"
#include "platform/Stage.h"
#include "scenes/DeathScene.h"
#include "scenes/VictoryScene.h"
#include "support/ScopedRun.h"
#include "utils/Make.h"
#include "utils/ObservableInt.h"

namespace {

using torvane::utils::ObservableInt;
using torvane::vael::gameobjects::Saga;
using torvane::vael::scenes::DeathScene;
using torvane::vael::scenes::VictoryScene;

class EndScreensGoldenTest : public golden_testing::GoldenFixture {
protected:
    void TearDown() override {
        if (screen) {
            screen->deactivate();
            stage->removeChild(screen.get());
            screen.reset();
        }
    }

    template <class S>
    void open() {
        screen = torvane::utils::make<S>();
        screen->setScaleX(3);
        screen->setScaleY(3);
        stage->addChild(screen);
        screen->setSize(160, 160);
        screen->activate();
        played = 0;
    }
    void playUntil(double seconds) {
        for (; played + 0.05 <= seconds + 1e-9; played += 0.05)
            tick(0.05);
    }
    void endRun(int torch, int health) {
        Saga::torch = std::make_shared<ObservableInt>(torch, 0, 100);
        Saga::health = std::make_shared<ObservableInt>(health, 0, 10);
    }

    testing_support::ScopedRun run;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
    std::shared_ptr<torvane::pellam::Scene> screen;
    double played = 0;
};

// The cover has just gone; the ten quick swirls are at the height of their lives over the text.
TEST_F(EndScreensGoldenTest, DefeatByTheTorchAfterOneSecond) {
    endRun(0, 4);
    open<DeathScene>();
    playUntil(1.0);
    canvas.render(*stage);
    expectGolden("defeat_fire_is_gone_1s");
}

// The swirls have gone: the picture alone on the background.
TEST_F(EndScreensGoldenTest, DefeatByHealthAfterTwoAndAHalfSeconds) {
    endRun(35, 0);
    open<DeathScene>();
    playUntil(2.5);
    canvas.render(*stage);
    expectGolden("defeat_defeated_2_5s");
}

// Gold and the additive swirls show only through the plate's letters; the frame hides the
// plate's outer ring.
TEST_F(EndScreensGoldenTest, VictoryAfterTwoSeconds) {
    open<VictoryScene>();
    playUntil(2.0);
    canvas.render(*stage);
    expectGolden("victory_2s");
}

}  // namespace
