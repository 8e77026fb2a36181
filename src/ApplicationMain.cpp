/*
 * Starts the program. main builds the settings and their record. create makes the application
 * through makeApplication, registers the default asset library, hands it to a preloader whose
 * completion calls start, runs the main loop and ends the process with the loop's code. While the
 * assets load, a keyboard listener quits on Escape; start removes it, checks the maze sample and
 * puts the game's root object on the stage. resetForTests clears the static state so a test can
 * build everything again.
 */
#include "ApplicationMain.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "DefaultAssetLibrary.h"
#include "DocumentClass.h"
#include "gameobjects/Saga.h"
#include "gameobjects/ShiftingLand.h"
#include "pellam/Scene.h"
#include "platform/Assets.h"
#include "platform/Event.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "platform/ScopedRandomSource.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlApplication.h"

namespace torvane::vael {
namespace {

// Fixed, so that whether a sample passes does not change from one start to the next.
constexpr std::uint64_t MAZE_CHECK_SEED = 1;

// Until the first screen listens for keys, Escape quits while the assets load, as it does on the
// title.
platform::EventClosure& escapeWhileLoading() {
    // A function-local static, so create, start and resetForTests all reach the one closure that
    // was added as the listener.
    static platform::EventClosure closure;
    return closure;
}

}  // namespace

platform::AppSettings ApplicationMain::makeSettings() {
    return {
        .build = "1589",
        .company = "Brinmoor Works",
        .file = "Vael",
        .fps = 120,
        .name = "Vael",
        .orientation = "",
        .packageName = "com.torvane.vael",
        .version = "1.0.0",
        .window =
            {
                .allowHighDPI = true,
                .antialiasing = 0,
                .background = 0xA1ADB3,
                .borderless = false,
                .depthBuffer = false,
                .display = 0,
                .fullscreen = false,
                .hardware = true,
                .height = 480,
                .hidden = std::nullopt,
                .maximized = std::nullopt,
                .minimized = std::nullopt,
                .parameters = "{}",
                .resizable = true,
                .stencilBuffer = true,
                .title = "Vael",
                .vsync = true,
                .width = 480,
                .x = std::nullopt,
                .y = std::nullopt,
            },
    };
}

platform::RecordPtr ApplicationMain::makeConfig() {
    // Builds fresh settings on each call and does not read the stored `settings` field.
    return makeSettings().toRecord();
}

void ApplicationMain::main() {
    settings = makeSettings();
    // The record has to exist before create, which reads `assetsPrefix` from it.
    config = settings.toRecord();
    create();
}

void ApplicationMain::create() {
    // A test may install its own factory first; the SDL default is only put in when the slot is
    // empty.
    if (!makeApplication) {
        makeApplication = [](const platform::AppSettings& s) -> std::shared_ptr<platform::Application> {
            auto app = std::make_shared<platform::SdlApplication>();
            app->create(s);
            return app;
        };
    }
    application = makeApplication(settings);
    platform::Application::setCurrent(application.get());

    // Without an `assetsPrefix` entry the prefix is empty and the manifest is looked for directly
    // under the asset root.
    const std::string prefix = config->has("assetsPrefix") ? config->get("assetsPrefix").toString() : "";
    auto library = std::make_shared<DefaultAssetLibrary>(prefix);
    platform::Assets::registerLibrary("default", library);

    preloader = std::make_shared<platform::Preloader>();
    application->setPreloader(preloader);
    // start is static, so the slot captures nothing and can call it whenever loading completes.
    preloader->onComplete.add(platform::Slot<>::fn([] { start(); }));
    preloader->addLibrary(library);
    escapeWhileLoading() = platform::makeClosure<platform::Event&>([](platform::Event& event) {
        auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
        if (key && key->keyCode() == pellam::Scene::ESCAPE) application->exit(0);
    });
    application->window().stage().addEventListener(platform::KeyboardEvent::KEY_DOWN, escapeWhileLoading());
    preloader->load(&application->window().stage());

    // The loop's result becomes the process's exit code.
    int code = application->exec();
    application->exit(code);
    std::abort();  // exit does not return
}

// An unusable sample stops the program here, rather than when the first level begins.
void ApplicationMain::checkMazeSample() {
    auto library = platform::Assets::getLibrary("default");
    // With no library, or an empty one because no manifest was found, there is no sample to check
    // and start goes on.
    if (!library || library->empty()) return;
    constexpr std::int32_t viewRadius = 3;  // the run's view: 3 cells around the hero
    gameobjects::ShiftingLand sample(viewRadius);
    // The fixed-seed source replaces the global one only for this scope, so the game's own draws
    // are untouched.
    const platform::ScopedRandomSource own(std::make_shared<platform::DefaultRandom>(MAZE_CHECK_SEED));
    gameobjects::Saga::makeLevelMaze(sample);
}

void ApplicationMain::start() {
    auto& stage = application->window().stage();
    // The listener is removed before the closure is reset, while it is still the same object that
    // was added.
    stage.removeEventListener(platform::KeyboardEvent::KEY_DOWN, escapeWhileLoading());
    escapeWhileLoading().reset();
    checkMazeSample();
    DocumentClass::create(stage);

    platform::Event resize(platform::Event::RESIZE);
    stage.dispatchEvent(resize);
    // The stage always gets one resize at start, and a fullscreen event only when the window is
    // already fullscreen.
    if (application->window().fullscreen()) {
        platform::Event fullScreen(platform::Event::FULLSCREEN);
        stage.dispatchEvent(fullScreen);
    }
}

void ApplicationMain::resetForTests() {
    settings = {};
    config.reset();
    preloader.reset();
    escapeWhileLoading().reset();
    makeApplication = nullptr;
    // The current application is cleared only when it is the one this class installed; another one
    // is left in place.
    if (platform::Application::current() == application.get()) platform::Application::setCurrent(nullptr);
    application.reset();
}

}  // namespace torvane::vael
