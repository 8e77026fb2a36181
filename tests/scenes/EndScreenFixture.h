#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pellam/Game.h"
#include "pellam/Scene.h"
#include "platform/AssetLibrary.h"
#include "platform/Stage.h"
#include "scenes/TitleScene.h"
#include "support/GameFixture.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedRun.h"

namespace scenes_testing {

// The player's window: 480 x 480 at three window pixels per logical one, so screens are 160 x 160.
class ScaledGame : public torvane::pellam::Game {
public:
    using Game::Game;
    double getScale(int /*width*/, int /*height*/) override { return 3; }
};

// A screen that does nothing, to leave to from outside the screens under test.
class Quiet : public torvane::pellam::Scene {};

// The game object on a fake window, with in-memory pictures of known sizes.
class EndScreenFixture : public testing_support::GameFixture {
protected:
    static constexpr int TEXT_W = 100;
    static constexpr int TEXT_H = 60;

    void SetUp() override { addPictures(); }

    void addPictures() {
        addImage("swirl", 16, 16);
        addImage("defeated", TEXT_W, TEXT_H);
        addImage("fire_is_gone", 120, 32);
        addImage("blue_sky", TEXT_W, TEXT_H);
    }
    std::shared_ptr<platform::PixelBuffer> addImage(const std::string& id, int w, int h) {
        return assets.addImage(id, w, h);
    }

    // Starts the game on screen S, as the play screen's switch does.
    template <class S>
    std::shared_ptr<S> open() {
        makeGame<ScaledGame>(torvane::pellam::sceneClass<S>());
        return std::dynamic_pointer_cast<S>(torvane::pellam::Game::scene);
    }

    // A fresh game, window, run, caches and pictures, for the next case of a table.
    void restart() {
        restartGame();
        caches.clear();
        run.clear();
        library = std::make_shared<platform::AssetLibrary>();
        assets.use(library);
        addPictures();
    }

    [[nodiscard]] static bool onTitle() {
        return std::dynamic_pointer_cast<torvane::vael::scenes::TitleScene>(torvane::pellam::Game::scene) !=
               nullptr;
    }

    // One input at a time after the screen opened: a key going down or up, or a pointer press.
    enum class Input { KeyDown, KeyUp, Press };
    struct Step {
        double at;  // seconds after the screen opened
        Input input;
    };

    // Plays the inputs on 50 ms frames for `seconds`; gives the times (after opening) at which
    // a new screen came, one entry per switch.
    std::vector<double> playInputs(const std::vector<Step>& steps, double seconds) {
        std::vector<double> switches;
        auto* shown = torvane::pellam::Game::scene.get();
        std::size_t next = 0;
        for (int frame = 0; frame * 0.05 < seconds + 1e-9; ++frame) {
            const double now = frame * 0.05;
            if (frame > 0) tick(0.05);
            if (torvane::pellam::Game::scene.get() != shown) {
                shown = torvane::pellam::Game::scene.get();
                switches.push_back(now);
            }
            for (; next < steps.size() && steps[next].at <= now + 1e-9; ++next) {
                switch (steps[next].input) {
                    case Input::KeyDown:
                        stage().key(65, true);
                        break;
                    case Input::KeyUp:
                        stage().key(65, false);
                        break;
                    // Over the picture, on the fading cover while it is up.
                    case Input::Press:
                        stage().pressPointer(240, 240);
                        break;
                }
            }
        }
        return switches;
    }

    // Plays the inputs for four seconds on the open screen, checks when it left for the title
    // (one time per switch, none for staying), then starts afresh for the next case.
    void expectSwitches(const std::vector<Step>& steps, const std::vector<double>& expected) {
        const auto switches = playInputs(steps, 4);
        ASSERT_EQ(switches.size(), expected.size());
        for (std::size_t i = 0; i < switches.size(); ++i)
            EXPECT_NEAR(switches[i], expected[i], 1e-9);
        EXPECT_EQ(onTitle(), !expected.empty());
        restart();
    }

    testing_support::ScopedAssets assets;
    testing_support::ScopedCaches caches;
    testing_support::ScopedRun run;
    std::shared_ptr<platform::AssetLibrary> library = assets.library();
};

}  // namespace scenes_testing
