#include "scenes/GameScene.h"

#include <cmath>

#include "gameobjects/Monster.h"
#include "gameobjects/SFX.h"
#include "gameobjects/Saga.h"
#include "gameobjects/ViewFactory.h"
#include "pellam/Game.h"
#include "scenes/DeathScene.h"
#include "scenes/VictoryScene.h"
#include "utils/MathUtils.h"
#include "visuals/SpriteFactory.h"

namespace torvane::vael::scenes {

using gameobjects::Saga;

std::shared_ptr<GameScene> GameScene::self() {
    return std::static_pointer_cast<GameScene>(shared_from_this());
}

void GameScene::init() {
    // The signal is the scene's own, so it cannot outlive it.
    keyEvent.add<&GameScene::onKey>(this);
    // Runes and monsters that come while stepping get sprites this screen can show.
    gameobjects::ViewFactory::install(std::make_shared<visuals::SpriteFactory>());
    Saga::newLevel();

    terrain = addChild(utils::make<visuals::Terrain>(Saga::land));
    fog = addChild(utils::make<visuals::Fog>(3));
    hero = utils::make<visuals::HeroSprite>();
    Saga::hero->sprite = hero;
    addChild(hero);
    header = addChild(utils::make<visuals::Header>());
    fader = utils::make<visuals::Fader>();
    fader->fadeIn(FADE_COLOR);
    addChild(fader);

    // Held weakly: a listener on the scene's own events must not keep it alive.
    addEventListener<&GameScene::onClick>(platform::MouseEvent::MOUSE_DOWN, std::weak_ptr<GameScene>(self()));
    terrain->update();
}

void GameScene::activate() {
    Scene::activate();
    auto me = self();
    runSubscriptions_ += Saga::death.connect<&GameScene::onDeath>(me);
    runSubscriptions_ += Saga::levelFinished.connect<&GameScene::onLevelFinished>(me);
    runSubscriptions_ += Saga::health->changed2.connect<&GameScene::onHealth>(me);
}

void GameScene::deactivate() {
    Scene::deactivate();
    runSubscriptions_.clear();
}

void GameScene::layout() {
    fog->setSize(rWidth, rHeight);
    terrain->setX((rWidth - terrain->width()) * 0.5);
    terrain->setY((rHeight - terrain->height()) * 0.5);
    hero->setX(rWidth * 0.5);
    hero->setY(rHeight * 0.5 + 3);
    header->setX(rWidth * 0.5);
    header->setY(2);
    fader->setSize(rWidth, rHeight);
}

void GameScene::finishStep() {
    // A torch that burns out here raises death inside this call; the view is still brought up
    // to date for the last frame.
    Saga::finishStep();
    hero->stop();
    terrain->update();
    layout();
    if (Saga::isAlive()) busy = false;
}

void GameScene::move(std::int32_t dx, std::int32_t dy) {
    if (dx == -1) hero->left();
    if (dx == 1) hero->right();

    std::weak_ptr<GameScene> weak = self();
    if (auto monster = Saga::findMonster(Saga::centerx + dx, Saga::centery + dy)) {
        busy = true;
        SFX::play("attack");
        hero->attack([weak, monster] {
            auto scene = weak.lock();
            if (!scene) return;
            // Cleared first: a death or level end the blow causes sets it again.
            scene->busy = false;
            Saga::attack(monster);
        });
        return;
    }
    if (!Saga::move(dx, dy)) return;
    busy = true;
    fog->scroll(-STEP * dx, -STEP * dy);
    terrain->scroll(-STEP * dx, -STEP * dy, [weak] {
        if (auto scene = weak.lock()) scene->finishStep();
    });
    hero->walk();
    SFX::play("step");
}

void GameScene::onKey(std::int32_t code, bool down) {
    if (busy || !down) return;
    switch (code) {
        case LEFT:
            move(-1, 0);
            break;
        case UP:
            move(0, -1);
            break;
        case RIGHT:
            move(1, 0);
            break;
        case DOWN:
            move(0, 1);
            break;
        case F2:
            SFX::set_on(!SFX::get_on());
            break;
        default:
            break;
    }
}

void GameScene::onClick(platform::MouseEvent&) {
    if (busy) return;
    // A window too small for one screen leaves no centre to measure from.
    if (!std::isfinite(rWidth) || !std::isfinite(rHeight)) return;
    const double ox = mouseX() - rWidth * 0.5;
    const double oy = mouseY() - rHeight * 0.5;
    if (std::abs(ox) > std::abs(oy)) {
        move(utils::MathUtils::sign(ox), 0);
    } else {
        move(0, utils::MathUtils::sign(oy));
    }
}

// Death may come twice in one blow; the second fade-out restarts the first.
void GameScene::onDeath() {
    busy = true;
    fader->fadeOut(FADE_COLOR, [] { pellam::Game::switchScene(pellam::sceneClass<DeathScene>()); });
}

void GameScene::onLevelFinished() {
    busy = true;
    fader->fadeOut(FADE_COLOR, [] {
        pellam::Game::switchScene(Saga::level < Saga::MAX_LEVEL ? pellam::sceneClass<GameScene>()
                                                                : pellam::sceneClass<VictoryScene>());
    });
}

void GameScene::onHealth(std::int32_t, std::int32_t delta) {
    if (delta <= -2) shake(1, delta);
}

}  // namespace torvane::vael::scenes
