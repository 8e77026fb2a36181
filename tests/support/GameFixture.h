#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "pellam/Game.h"
#include "pellam/Scene.h"
#include "platform/Retired.h"
#include "support/ClockFixture.h"
#include "support/FakeApplication.h"
#include "utils/Updater.h"

namespace testing_support {

// A fake application with its window and stage, a manual clock, and the frame tick driven by the
// window's renderer once a game object is made. `tick` raises one frame.
class GameFixture : public ClockFixture {
protected:
    void SetUp() override {
        ClockFixture::SetUp();
        app = std::make_unique<FakeApplication>();
    }
    void TearDown() override {
        if (game) {
            if (torvane::pellam::Game::scene) torvane::pellam::Game::switchScene(nullptr);
            stage().removeChild(game.get());
        }
        game.reset();
        torvane::pellam::Game::resetForTests();
        platform::releaseRetired();
        ClockFixture::TearDown();
        app.reset();
    }

    platform::Stage& stage() { return app->window().stage(); }

    // Makes the game object the way the entry does: construct, attach to the stage, init.
    template <class G, class... A>
    std::shared_ptr<G> makeGame(A&&... args) {
        auto g = std::make_shared<G>(std::forward<A>(args)...);
        stage().addChild(g);
        g->init();
        game = g;
        app->window().renderer().onRender.dispatch();  // the first, zero-second tick
        return g;
    }

    void tick(double seconds) {
        advance(seconds);
        app->window().renderer().onRender.dispatch();
        platform::releaseRetired();
    }

    std::unique_ptr<FakeApplication> app;
    std::shared_ptr<torvane::pellam::Game> game;
};

}  // namespace testing_support
