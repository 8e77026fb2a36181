#pragma once

#include <functional>
#include <memory>

#include "platform/Container.h"
#include "platform/Event.h"
#include "utils/Make.h"

namespace torvane::pellam {

class Scene;

// How a scene is named to `switchScene`: a factory making a fresh scene with no arguments.
using SceneClass = std::function<std::shared_ptr<Scene>()>;

template <class T>
SceneClass sceneClass() {
    return [] { return std::static_pointer_cast<Scene>(utils::make<T>()); };
}

// The application shell: the one root display object. It prepares the stage, owns the current
// scene (its only child), switches scenes and scales the current one by a whole-number factor.
//
// Made in two steps: construct, attach to the stage, then `init()` (which calls virtual hooks).
class Game : public platform::Container {
public:
    explicit Game(SceneClass firstScene);
    ~Game() override;

    // The construction body: needs the object on the stage.
    virtual void init();

    static void switchScene(const SceneClass& sceneClass);
    // Ends the application with exit code 0; does not return.
    [[noreturn]] static void quit();

    virtual void prepareStage();
    virtual void onExit(int code);
    virtual void onResume() {}
    virtual void onPause() {}
    virtual void layout();
    virtual double getScale(int width, int height);
    virtual void switchSceneImp(const SceneClass& sceneClass);

    // Set at the start of `init`, never changed afterwards.
    static inline Game* instance = nullptr;
    static inline std::shared_ptr<Scene> scene;

    // Forgets the game object and the scene (tests).
    static void resetForTests();

private:
    void onStageResize(platform::Event&) { layout(); }

    SceneClass firstScene_;
};

}  // namespace torvane::pellam
