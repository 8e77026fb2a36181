#pragma once

#include "pellam/Game.h"
#include "platform/Retired.h"

namespace testing_support {

// The game object's statics for one scope: no game and no scene at the start. At the end (or at
// `end`), the scene is dropped, the statics emptied and the retired display nodes released.
class ScopedGame {
public:
    ScopedGame() { torvane::pellam::Game::resetForTests(); }
    ~ScopedGame() { end(); }
    ScopedGame(const ScopedGame&) = delete;
    ScopedGame& operator=(const ScopedGame&) = delete;

    static void end() {
        if (torvane::pellam::Game::scene) torvane::pellam::Game::switchScene(nullptr);
        torvane::pellam::Game::resetForTests();
        platform::releaseRetired();
    }
};

}  // namespace testing_support
