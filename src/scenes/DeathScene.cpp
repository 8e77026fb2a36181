#include "scenes/DeathScene.h"

#include "gameobjects/Saga.h"
#include "pellam/Game.h"
#include "platform/Random.h"
#include "platform/Stage.h"
#include "scenes/TitleScene.h"
#include "utils/BitmapUtils.h"
#include "utils/Make.h"
#include "utils/ObservableInt.h"
#include "visuals/Swirl.h"

namespace torvane::vael::scenes {

using gameobjects::Saga;
using platform::MouseEvent;

std::shared_ptr<DeathScene> DeathScene::self() {
    return std::static_pointer_cast<DeathScene>(shared_from_this());
}

void DeathScene::init() {
    // A torch still burning means the health ran out. With no run at all there is no burnt-out
    // torch to speak of either.
    const bool torchOut = Saga::torch && Saga::torch->get_value() == 0;
    text = addChild(utils::BitmapUtils::create(torchOut ? "fire_is_gone" : "defeated"));

    vael = std::make_shared<platform::Container>();
    for (int i = 0; i < SWIRLS; ++i) {
        auto swirl = visuals::Swirl::pool.get();
        swirl->setX(platform::random() * text->width());
        swirl->setY(platform::random() * text->height());
        swirl->run(true);
        vael->addChild(swirl);
    }
    addChild(vael);

    fader = addChild(utils::make<visuals::Fader>());
    subscriptions_ += keyEvent.connect<&DeathScene::onKey>(self());
    fader->fadeIn(FADE_COLOR);
}

// Presses anywhere in the window count, so the listener sits on the stage; it holds the screen
// weakly, and leaves with it.
void DeathScene::activate() {
    Scene::activate();
    if (auto* s = stage())
        s->addEventListener<&DeathScene::onClick>(MouseEvent::MOUSE_DOWN, std::weak_ptr<DeathScene>(self()));
}

void DeathScene::deactivate() {
    Scene::deactivate();
    if (auto* s = stage()) s->removeEventListener<&DeathScene::onClick>(MouseEvent::MOUSE_DOWN, this);
}

void DeathScene::layout() {
    const double x = (rWidth - text->width()) * 0.5;
    const double y = (rHeight - text->height()) * 0.5;
    vael->setX(x);
    text->setX(x);
    vael->setY(y);
    text->setY(y);
    fader->setSize(rWidth, rHeight);
}

void DeathScene::onClick(MouseEvent& /*event*/) {
    gotoMenu();
}

void DeathScene::onKey(std::int32_t /*code*/, bool down) {
    if (down) gotoMenu();
}

void DeathScene::gotoMenu() {
    fader->fadeOut(FADE_COLOR, [] { pellam::Game::switchScene(pellam::sceneClass<TitleScene>()); });
}

}  // namespace torvane::vael::scenes
