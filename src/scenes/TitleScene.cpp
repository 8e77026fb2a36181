#include "scenes/TitleScene.h"

#include "gameobjects/Saga.h"
#include "pellam/Game.h"
#include "scenes/GameScene.h"
#include "utils/Make.h"

namespace torvane::vael::scenes {

namespace {
constexpr std::uint32_t FADE_COLOR = 0xA1ADB3;
}

void TitleScene::init() {
    fader = addChild(utils::make<visuals::Fader>());
    keyEvent.add<&TitleScene::onKey>(this);
    fader->fadeIn(FADE_COLOR);
}

void TitleScene::layout() {
    fader->setSize(rWidth, rHeight);
}

void TitleScene::onKey(std::int32_t code, bool down) {
    if (busy || !down) return;
    if (code == F1) startNewGame();
}

void TitleScene::startNewGame() {
    busy = true;
    gameobjects::Saga::newGame();
    fader->fadeOut(FADE_COLOR, [] { pellam::Game::switchScene(pellam::sceneClass<GameScene>()); });
}

}  // namespace torvane::vael::scenes
