/*
 * Provides base screen behaviour. activate subscribes update to the shared tick and the key
 * handlers to the stage, and deactivate removes them by plain pointer. Keys reach keyEvent after
 * Escape's own action. shake runs a tween that jitters the scene's position by a shrinking
 * amplitude, scaled by its display scale.
 */
#include "pellam/Scene.h"

#include "pellam/Game.h"
#include "platform/Numbers.h"
#include "platform/Random.h"
#include "platform/Stage.h"
#include "processes/Tweener.h"
#include "utils/Updater.h"

namespace torvane::pellam {

using platform::KeyboardEvent;
using utils::Updater;

std::shared_ptr<Scene> Scene::self() {
    // The scene must already be owned by a shared_ptr, so this cannot be used from the
    // constructor.
    return std::static_pointer_cast<Scene>(shared_from_this());
}

// The tick and the stage hold an active scene; deactivation lets go.
void Scene::activate() {
    Updater::get_tick().add<&Scene::update>(self());
    if (auto* s = stage()) {
        s->addEventListener<&Scene::onKeyDown>(KeyboardEvent::KEY_DOWN, self());
        s->addEventListener<&Scene::onKeyUp>(KeyboardEvent::KEY_UP, self());
    }
}

void Scene::deactivate() {
    Updater::get_tick().remove<&Scene::update>(this);
    if (auto* s = stage()) {
        s->removeEventListener<&Scene::onKeyDown>(KeyboardEvent::KEY_DOWN, this);
        s->removeEventListener<&Scene::onKeyUp>(KeyboardEvent::KEY_UP, this);
    }
}

void Scene::onEsc() {
    Game::quit();
}

void Scene::onKeyDown(KeyboardEvent& event) {
    // onEsc runs first, so with the default quit no keyEvent listener sees the Escape press.
    if (event.keyCode() == ESCAPE) onEsc();
    keyEvent.dispatch(event.keyCode(), true);
}

void Scene::onKeyUp(KeyboardEvent& event) {
    keyEvent.dispatch(event.keyCode(), false);
}

void Scene::setSize(double width, double height) {
    rWidth = width;
    rHeight = height;
    layout();
}

void Scene::shake(double duration, double ampX, std::optional<double> ampY) {
    // An omitted ampY, or one of -1, copies ampX; any other value, including 0, is kept.
    double ay = (!ampY || *ampY == -1) ? ampX : *ampY;
    processes::Tweener::run(duration, self(), [ampX, ay](Scene& scene, double t) {
        double k = 1 - t;
        double r1 = platform::random();
        // The offset is (r - 0.5) * (1 - t) * amplitude * scale. For example, ampX 2, scale 3 and
        // t 0.5 give up to ±1.5 before toInt32.
        scene.setX(platform::toInt32(scene.scaleX() * ((r1 - 0.5) * k) * ampX));
        double r2 = platform::random();
        scene.setY(platform::toInt32(scene.scaleY() * ((r2 - 0.5) * k) * ay));
    });
}

}  // namespace torvane::pellam
