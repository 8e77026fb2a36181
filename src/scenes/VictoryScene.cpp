#include "scenes/VictoryScene.h"

#include "pellam/Game.h"
#include "platform/MouseEvent.h"
#include "platform/Stage.h"
#include "scenes/TitleScene.h"

namespace torvane::vael::scenes {

namespace {
constexpr std::uint32_t FADE_COLOR = 0xA1ADB3;
}

void VictoryScene::init() {
    fader = addChild(utils::make<visuals::Fader>());
    keyEvent.add<&VictoryScene::onKey>(this);
    fader->fadeIn(FADE_COLOR);
}

// The screen draws nothing to press on once the cover is gone, so presses are heard on the stage.
void VictoryScene::activate() {
    Scene::activate();
    if (auto* s = stage())
        s->addEventListener<&VictoryScene::onClick>(
            platform::MouseEvent::MOUSE_DOWN,
            std::weak_ptr<VictoryScene>(std::static_pointer_cast<VictoryScene>(shared_from_this())));
}

void VictoryScene::deactivate() {
    Scene::deactivate();
    if (auto* s = stage())
        s->removeEventListener<&VictoryScene::onClick>(platform::MouseEvent::MOUSE_DOWN, this);
}

void VictoryScene::layout() {
    fader->setSize(rWidth, rHeight);
}

void VictoryScene::onKey(std::int32_t, bool down) {
    if (down) gotoMenu();
}

void VictoryScene::onClick(platform::Event&) {
    gotoMenu();
}

void VictoryScene::gotoMenu() {
    fader->fadeOut(FADE_COLOR, [] { pellam::Game::switchScene(pellam::sceneClass<TitleScene>()); });
}

}  // namespace torvane::vael::scenes
