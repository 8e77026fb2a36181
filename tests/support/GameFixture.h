#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "pellam/Game.h"
#include "pellam/Scene.h"
#include "platform/Clock.h"
#include "platform/Retired.h"
#include "support/FakeApplication.h"
#include "support/ScopedClock.h"
#include "support/ScopedGame.h"
#include "support/ScopedUpdater.h"

namespace testing_support {

// A fake application with its window and stage, a manual clock at 1000 ms, and the frame tick
// driven by the window's renderer once a game object is made. `tick` raises one frame.
//
// The game ends in TearDown, so its screens are gone before the guards of a derived fixture
// (the run, the caches, the assets) end.
class GameFixture : public ::testing::Test {
protected:
    void TearDown() override { endGame(); }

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
    void advance(double seconds) { clock_.advance(seconds); }

    // Drops the scene, takes the game object off the stage and empties the game's statics.
    void endGame() {
        if (game) {
            if (torvane::pellam::Game::scene) torvane::pellam::Game::switchScene(nullptr);
            stage().removeChild(game.get());
            game.reset();
        }
        games_.end();
    }

    // Ends the game and starts afresh: the tick emptied, the clock at 1000 ms, a new window.
    void restartGame() {
        endGame();
        ScopedUpdater::clear();
        app.reset();
        clock->now = 1000;
        app = std::make_unique<FakeApplication>();
    }

    std::unique_ptr<FakeApplication> app = std::make_unique<FakeApplication>();

private:
    ScopedClock clock_;
    ScopedUpdater updater_;  // ends before the window goes
    ScopedGame games_;

protected:
    std::shared_ptr<platform::ManualClock> clock = clock_.get();
    std::shared_ptr<torvane::pellam::Game> game;
};

}  // namespace testing_support
