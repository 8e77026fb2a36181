#pragma once

#include <memory>

#include "gameobjects/EntityView.h"
#include "gameobjects/MonsterView.h"

namespace torvane::vael::gameobjects {

class Rune;
class Monster;

// Makes the sprites of new entities. The screens install the real one before a run starts;
// until then every entity gets a view that does nothing, so the rules run without a display.
class ViewFactory {
public:
    virtual ~ViewFactory() = default;

    // Called once the entity is complete (cell, type; for a monster its deck, hit points and
    // `Monster::boss`). A sprite keeps only a weak reference back to its entity.
    virtual std::shared_ptr<EntityView> makeRuneView(const std::shared_ptr<Rune>& rune) = 0;
    virtual std::shared_ptr<MonsterView> makeMonsterView(const std::shared_ptr<Monster>& monster) = 0;

    // nullptr puts the do-nothing factory back.
    static void install(std::shared_ptr<ViewFactory> factory);
    static ViewFactory& installed();
};

}  // namespace torvane::vael::gameobjects
