/*
 * Builds each new rune's or monster's sprite through `utils::make` and hands it back as the view
 * type the game objects ask for.
 */
#include "visuals/SpriteFactory.h"

#include "utils/Make.h"
#include "visuals/MonsterSprite.h"
#include "visuals/RuneSprite.h"

namespace torvane::vael::visuals {

std::shared_ptr<gameobjects::EntityView> SpriteFactory::makeRuneView(
    const std::shared_ptr<gameobjects::Rune>& rune) {
    return utils::make<RuneSprite>(rune);
}

std::shared_ptr<gameobjects::MonsterView> SpriteFactory::makeMonsterView(
    const std::shared_ptr<gameobjects::Monster>& monster) {
    return utils::make<MonsterSprite>(monster);
}

}  // namespace torvane::vael::visuals
