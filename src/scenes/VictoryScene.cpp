#include "scenes/VictoryScene.h"

#include <algorithm>

#include "pellam/Game.h"
#include "platform/Random.h"
#include "scenes/TitleScene.h"
#include "utils/BitmapUtils.h"
#include "utils/Make.h"
#include "utils/Updater.h"
#include "visuals/Swirl.h"

namespace torvane::vael::scenes {

using platform::MouseEvent;

std::shared_ptr<VictoryScene> VictoryScene::self() {
    return std::static_pointer_cast<VictoryScene>(shared_from_this());
}

void VictoryScene::init() {
    bg = addChild(std::make_shared<platform::Image>(utils::BitmapUtils::getColor(GOLD)));
    swirls = addChild(std::make_shared<platform::Container>());
    swirls->setBlendMode(platform::BlendMode::Add);
    text = addChild(utils::BitmapUtils::create("blue_sky"));
    padding = addChild(std::make_shared<platform::Container>());
    fader = addChild(utils::make<visuals::Fader>());

    subscriptions_ += keyEvent.connect<&VictoryScene::onKey>(self());
    // The background takes a press anywhere; listening on itself, the screen holds itself weakly.
    addEventListener<&VictoryScene::onClick>(MouseEvent::MOUSE_DOWN, std::weak_ptr<VictoryScene>(self()));
    fader->fadeIn(FADE_COLOR);
}

void VictoryScene::activate() {
    Scene::activate();
    swirl();
}

void VictoryScene::layout() {
    bg->setWidth(rWidth);
    bg->setHeight(rHeight);

    const double x = (rWidth - text->width()) * 0.5;
    const double y = (rHeight - text->height()) * 0.5;
    swirls->setX(x);
    text->setX(x);
    swirls->setY(y);
    text->setY(y);

    // One fill, two rectangles: the even-odd rule leaves the inner one as the hole. A picture
    // smaller than the ring (a missing one measures 0 x 0) gets no hole rather than a reversed one.
    auto& g = padding->graphics();
    g.clear();
    g.beginFill(BLUE, 1);
    g.drawRect(0, 0, rWidth, rHeight);
    g.drawRect(text->x() + 1, text->y() + 1, std::max(0.0, text->width() - 2),
               std::max(0.0, text->height() - 2));
    g.endFill();

    fader->setSize(rWidth, rHeight);
}

void VictoryScene::onClick(MouseEvent& /*event*/) {
    gotoMenu();
}

void VictoryScene::onKey(std::int32_t /*code*/, bool down) {
    if (down) gotoMenu();
}

void VictoryScene::gotoMenu() {
    fader->fadeOut(FADE_COLOR, [] { pellam::Game::switchScene(pellam::sceneClass<TitleScene>()); });
}

void VictoryScene::swirl() {
    if (!stage()) return;
    auto s = visuals::Swirl::pool.get();
    s->setX(platform::random() * text->width());
    s->setY(platform::random() * text->height());
    s->run();
    swirls->addChild(s);
    // The more swirls still playing, the longer the pause before the next.
    const double delay = platform::random() * swirls->numChildren() * 0.125;
    utils::Updater::wait(delay, self(), &VictoryScene::swirl);
}

}  // namespace torvane::vael::scenes
