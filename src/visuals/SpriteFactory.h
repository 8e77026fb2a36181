#pragma once

#include <memory>

#include "gameobjects/ViewFactory.h"

namespace torvane::vael::visuals {

// Gives new runes and monsters their sprites, once installed with `ViewFactory::install`.
class SpriteFactory : public gameobjects::ViewFactory {
public:
    std::shared_ptr<gameobjects::EntityView> makeRuneView(
        const std::shared_ptr<gameobjects::Rune>& rune) override;
    std::shared_ptr<gameobjects::MonsterView> makeMonsterView(
        const std::shared_ptr<gameobjects::Monster>& monster) override;
};

}  // namespace torvane::vael::visuals
