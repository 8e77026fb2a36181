/*
 * Builds the title screen in init: the pictures, the ground strip, the flame container, two hot
 * areas and the fader. Layout then places them for the window's size. While the scene is active,
 * the update tick calls emit to add flame particles. Keys and the hot areas both lead to starting
 * a run or switching sound. The busy flag is set when a run starts and shuts out any further run
 * start or sound switch, so the fade-out to the game screen starts once.
 */
#include "scenes/TitleScene.h"

#include <cmath>

#include "gameobjects/SFX.h"
#include "gameobjects/Saga.h"
#include "pellam/Game.h"
#include "platform/MouseEvent.h"
#include "platform/Numbers.h"
#include "platform/Random.h"
#include "platform/Tile.h"
#include "scenes/FlameParticle.h"
#include "scenes/GameScene.h"
#include "utils/BitmapUtils.h"
#include "utils/Updater.h"

namespace torvane::vael::scenes {

std::shared_ptr<TitleScene> TitleScene::self() {
    return std::static_pointer_cast<TitleScene>(shared_from_this());
}

void TitleScene::init() {
    atlas = pellam::Atlas::grid("ground");
    ground = addChild(std::make_shared<platform::TileMap>(0, 0, atlas, false));
    hero = addChild(utils::BitmapUtils::create("title_hero"));
    flame = addChild(std::make_shared<platform::Container>());
    title = addChild(utils::BitmapUtils::create("title"));
    // Layout places both hot areas over the title picture, at fixed offsets from its corner.
    hoNewGame = addChild(createHotArea(&TitleScene::startNewGame, 62, 10));
    hoSound = addChild(createHotArea(&TitleScene::soundOnOff, 51, 10));
    fader = addChild(utils::make<visuals::Fader>());
    // The key signal holds the scene weakly, so it does not keep the scene alive.
    keyEvent.add<&TitleScene::onKey>(std::weak_ptr<TitleScene>(self()));
    fader->fadeIn(COLOR);
    busy = false;
}

void TitleScene::activate() {
    Scene::activate();
    // The tick holds the scene only while it is active, and deactivate removes it, so no flames
    // are added off screen.
    utils::Updater::get_tick().add<&TitleScene::emit>(self());
}

void TitleScene::deactivate() {
    Scene::deactivate();
    utils::Updater::get_tick().remove<&TitleScene::emit>(this);
}

void TitleScene::layout() {
    const double w = rWidth;
    const double h = rHeight;
    const double cw = atlas->width;
    const double ch = atlas->height;

    ground->removeTiles();
    ground->setWidth(w);
    ground->setHeight(ch);
    // A window too small for a logical screen, or no ground picture, gives no sensible count.
    if (std::isfinite(w) && w > 0 && cw > 0) {
        // The loop makes one tile more than fit whole, so the strip spans the width. A 320-wide
        // window with 64-wide tiles gives n = 5 and six tiles, at 0 through 320.
        const std::int32_t n = platform::toInt32(w / cw);
        for (std::int32_t i = 0; i <= n; ++i)
            ground->addTile(std::make_shared<platform::Tile>(0, i * cw, 0));
    }
    // The ground strip sits on the bottom edge.
    ground->setY(h - ch);

    flame->setX(std::trunc(w * 0.25));
    hero->setX(flame->x());
    flame->setY(h - 2 - hero->height());
    hero->setY(flame->y());

    // The title ends 7/160 of the width in from the right edge. For a width of 320 that gap is
    // trunc(14) = 14 pixels.
    title->setX(w - std::trunc(w / 160 * 7) - title->width());
    title->setY(6);
    hoNewGame->setX(title->x());
    hoNewGame->setY(title->y() + 39);
    hoSound->setX(title->x() + 11);
    hoSound->setY(title->y() + 50);

    fader->setSize(w, h);
}

void TitleScene::emit(double /*dt*/) {
    // A particle is added only on ticks where the draw is below 0.8.
    if (!(platform::random() < 0.8)) return;
    // The particle comes from the FlameParticle pool, which is kept apart from the hero's flames.
    flame->addChild(FlameParticle::pool.get()->emit(2, 0));
}

void TitleScene::onKey(std::int32_t code, bool down) {
    if (busy || !down) return;
    if (code == F1) startNewGame();
    if (code == F2) soundOnOff();
}

// The area holds the scene weakly: a scene that has left is freed with its areas.
std::shared_ptr<platform::Container> TitleScene::createHotArea(void (TitleScene::*callback)(), double width,
                                                               double height) {
    auto area = std::make_shared<platform::Container>();
    // A fill with alpha 0 leaves the area invisible but still gives it a shape to hit.
    area->graphics().beginFill(0xFF0000, 0);
    area->graphics().drawRect(0, 0, width, height);
    area->graphics().endFill();
    area->setButtonMode(true);
    std::weak_ptr<TitleScene> scene = self();
    area->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                           platform::EventSlot::bound(scene, [callback](TitleScene& s, platform::Event&) {
                               // Busy is checked at press time, so a press during the fade-out
                               // does nothing.
                               if (!s.busy) (s.*callback)();
                           }));
    return area;
}

void TitleScene::startNewGame() {
    // Busy is set before the fade, so a second key or press cannot start another run.
    busy = true;
    gameobjects::Saga::newGame();
    fader->fadeOut(COLOR, [] { pellam::Game::switchScene(pellam::sceneClass<GameScene>()); });
}

void TitleScene::soundOnOff() {
    SFX::set_on(!SFX::get_on());
}

}  // namespace torvane::vael::scenes
