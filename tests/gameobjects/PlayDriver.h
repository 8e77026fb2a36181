#pragma once

#include "SFX.h"
#include "gameobjects/Monster.h"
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

}  // namespace rules_testing
