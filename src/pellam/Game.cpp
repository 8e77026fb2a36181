#include "pellam/Game.h"

#include <cstdlib>
#include <stdexcept>

#include "pellam/Scene.h"
#include "platform/Application.h"
#include "platform/Retired.h"
#include "platform/Stage.h"
#include "utils/Updater.h"

namespace torvane::pellam {

Game::Game(SceneClass firstScene) : firstScene_(std::move(firstScene)) {}

Game::~Game() {
    if (instance == this) instance = nullptr;
}

void Game::init() {
    instance = this;
    prepareStage();
    if (auto* s = stage(); s && s->window()) utils::Updater::useRenderer(s->window()->renderer());
    switchScene(firstScene_);
}

void Game::switchScene(const SceneClass& sceneClass) {
    if (instance) instance->switchSceneImp(sceneClass);
}

void Game::quit() {
    auto* app = platform::Application::current();
    if (!app) throw std::logic_error("Game::quit without an application");
    app->exit(0);
    std::abort();  // exit does not return
}

// The game object lives until the process ends, so its subscriptions hold it by plain pointer and
// are never removed.
void Game::prepareStage() {
    platform::Stage* s = stage();
    if (!s) return;
    s->setAlign(platform::StageAlign::TopLeft);
    s->setScaleMode(platform::StageScaleMode::NoScale);
    s->addEventListener<&Game::onStageResize>(platform::Event::RESIZE, this);
    if (auto* app = platform::Application::current()) {
        app->onExit.add<&Game::onExit>(this);
        app->window().onActivate.add<&Game::onResume>(this);
        app->window().onDeactivate.add<&Game::onPause>(this);
    }
}

void Game::onExit(int /*code*/) {
    utils::Updater::stop();
}

void Game::layout() {
    if (!scene || !stage()) return;
    int w = stage()->stageWidth();
    int h = stage()->stageHeight();
    double s = getScale(w, h);
    scene->setScaleY(s);
    scene->setScaleX(s);
    // A window too small for one logical screen gets scale 0: nothing shows, and the scene keeps
    // its last logical size rather than an infinite one.
    if (!(s > 0)) return;
    scene->setSize(w / s, h / s);
}

double Game::getScale(int /*width*/, int /*height*/) {
    return 1;
}

void Game::switchSceneImp(const SceneClass& sceneClass) {
    if (scene) {
        scene->deactivate();
        removeChild(scene.get());
        // The old scene may be in the middle of one of its own handlers (a fade's end).
        platform::retire(scene);
        scene.reset();
    }
    if (sceneClass) {
        scene = sceneClass();
        addChild(scene);
        if (auto* s = stage(); s && s->window())
            s->window()->resize(s->window()->width(), s->window()->height());
        layout();
        scene->activate();
    }
    if (auto* s = stage()) s->setFocus(s);
}

void Game::resetForTests() {
    instance = nullptr;
    scene.reset();
}

}  // namespace torvane::pellam
