#pragma once

#include <functional>

#include "PlayBot.h"
#include "gameobjects/Monster.h"
#include "gameobjects/SFX.h"
#include "gameobjects/Saga.h"

namespace rules_testing {

enum class Press { Blocked, Stepped, Struck };

// One arrow key on the play screen: strike a monster on the target cell, otherwise step and, as
// the screen does once its scroll has ended, finish the step. The animations in between only delay
// these calls; the screen takes no input meanwhile.
inline Press press(int dx, int dy) {
    using torvane::vael::gameobjects::Saga;
    if (auto monster = Saga::findMonster(Saga::centerx + dx, Saga::centery + dy)) {
        torvane::vael::SFX::play("attack");
        Saga::attack(monster);
        return Press::Struck;
    }
    if (!Saga::move(dx, dy)) return Press::Blocked;
    torvane::vael::SFX::play("step");
    Saga::finishStep();
    return Press::Stepped;
}

// How a whole run ended.
struct RunOutcome {
    enum class End { Victory, Death, Limit };
    End end = End::Limit;
    int presses = 0;
    std::vector<int> finishedLevels;  // the level at each `levelFinished`
};

// Plays a run the way the screens do: the title screen's new game, a play screen per level (each
// starting it), the next level or victory after a level end, the defeat screen on death. `check`
// runs after every press with what the press did and how often `death` and `levelFinished` fired.
inline RunOutcome playRun(Bot& bot, int maxPresses,
                          const std::function<void(Press, int deaths, int finished)>& check = {}) {
    using torvane::vael::gameobjects::Saga;
    RunOutcome out;
    int deaths = 0;
    int finished = 0;
    auto onDeath = platform::makeClosure<>([&] { ++deaths; });
    auto onFinished = platform::makeClosure<>([&] { ++finished; });
    Saga::death.add(onDeath);
    Saga::levelFinished.add(onFinished);

    Saga::newGame();
    Saga::newLevel();
    while (out.presses < maxPresses) {
        int deathsBefore = deaths;
        int finishedBefore = finished;
        auto [dx, dy] = bot.choose();
        Press what = press(dx, dy);
        ++out.presses;
        if (check) check(what, deaths - deathsBefore, finished - finishedBefore);
        if (deaths > deathsBefore) {
            out.end = RunOutcome::End::Death;
            break;
        }
        if (finished > finishedBefore) {
            out.finishedLevels.push_back(Saga::level);
            if (Saga::level >= Saga::MAX_LEVEL) {
                out.end = RunOutcome::End::Victory;
                break;
            }
            Saga::newLevel();
        }
    }
    Saga::death.remove(onDeath);
    Saga::levelFinished.remove(onFinished);
    return out;
}

}  // namespace rules_testing
