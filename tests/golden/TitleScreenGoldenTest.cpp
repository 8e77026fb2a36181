// The title screen as drawn on the player's window, after its fade-in, with flames rising.
#include <gtest/gtest.h>

#include <memory>

#include "golden/GoldenFixture.h"
#include "scenes/TitleScene.h"
#include "utils/Make.h"

namespace {

using torvane::vael::scenes::TitleScene;

class TitleScreenGoldenTest : public golden_testing::GoldenFixture {
protected:
    // A window of `width` x `height` at scale 3, 1.5 s after the screen opened.
    void draw(testing_support::OffscreenCanvas& target, int width, int height) {
        auto scene = torvane::utils::make<TitleScene>();
        scene->setScaleX(3);
        scene->setScaleY(3);
        scene->setSize(width / 3.0, height / 3.0);
        scene->activate();
        for (int i = 0; i < 90; ++i)
            tick(1.0 / 60);
        target.render(*scene);
        scene->deactivate();
    }
};

TEST_F(TitleScreenGoldenTest, DefaultWindow) {
    draw(canvas, 480, 480);
    expectGolden("title_480x480");
}

TEST_F(TitleScreenGoldenTest, WideWindow) {
    testing_support::OffscreenCanvas wide(800, 600);
    draw(wide, 800, 600);
    expectGolden("title_800x600", wide);
}

}  // namespace
