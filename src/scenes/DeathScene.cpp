#include "scenes/DeathScene.h"

#include "pellam/Game.h"
#include "platform/MouseEvent.h"
#include "platform/Stage.h"
#include "scenes/TitleScene.h"

namespace torvane::vael::scenes {

namespace {
constexpr std::uint32_t FADE_COLOR = 0xA1ADB3;
}

void DeathScene::init() {
    fader = addChild(utils::make<visuals::Fader>());
    keyEvent.add<&DeathScene::onKey>(this);
    fader->fadeIn(FADE_COLOR);
}

// The screen draws nothing to press on once the cover is gone, so presses are heard on the stage.
void DeathScene::activate() {
    Scene::activate();
    if (auto* s = stage())
        s->addEventListener<&DeathScene::onClick>(
            platform::MouseEvent::MOUSE_DOWN,
            std::weak_ptr<DeathScene>(std::static_pointer_cast<DeathScene>(shared_from_this())));
}

void DeathScene::deactivate() {
    Scene::deactivate();
    if (auto* s = stage())
        s->removeEventListener<&DeathScene::onClick>(platform::MouseEvent::MOUSE_DOWN, this);
}

void DeathScene::layout() {
    fader->setSize(rWidth, rHeight);
}

void DeathScene::onKey(std::int32_t, bool down) {
    if (down) gotoMenu();
}

void DeathScene::onClick(platform::Event&) {
    gotoMenu();
}

void DeathScene::gotoMenu() {
    fader->fadeOut(FADE_COLOR, [] { pellam::Game::switchScene(pellam::sceneClass<TitleScene>()); });
}

}  // namespace torvane::vael::scenes
