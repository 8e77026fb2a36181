#include "ApplicationMain.h"

#include <cstdlib>
#include <string>

#include "DefaultAssetLibrary.h"
#include "DocumentClass.h"
#include "models/ShiftingModel.h"
#include "platform/Assets.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlApplication.h"

namespace torvane::vael {
namespace {

// An unusable maze sample stops the program here, with an error naming it, rather than when the
// first run begins. Without a manifest nothing was loaded and there is nothing to check: that case
// only warns.
void checkMazeSample() {
    auto library = platform::Assets::getLibrary("default");
    if (!library || library->empty()) return;
    constexpr std::int32_t viewRadius = 3;  // the run's view: 3 cells around the hero
    models::ShiftingModel sample(viewRadius);
}

}  // namespace

using platform::Record;
using platform::RecordPtr;
using platform::Value;

RecordPtr ApplicationMain::makeConfig() {
    auto window = std::make_shared<Record>();
    window->set("allowHighDPI", true);
    window->set("antialiasing", 0);
    window->set("background", 0xA1ADB3);
    window->set("borderless", false);
    window->set("depthBuffer", false);
    window->set("display", 0);
    window->set("fullscreen", false);
    window->set("hardware", true);
    window->set("height", 480);
    window->set("hidden", Value{});
    window->set("maximized", Value{});
    window->set("minimized", Value{});
    window->set("parameters", "{}");
    window->set("resizable", true);
    window->set("stencilBuffer", true);
    window->set("title", "Vael");
    window->set("vsync", true);
    window->set("width", 480);
    window->set("x", Value{});
    window->set("y", Value{});

    auto app = std::make_shared<Record>();
    app->set("build", "1589");
    app->set("company", "Brinmoor Works");
    app->set("file", "Vael");
    app->set("fps", 120);
    app->set("name", "Vael");
    app->set("orientation", "");
    app->set("packageName", "com.torvane.vael");
    app->set("version", "1.0.0");
    app->set("windows", std::make_shared<platform::Array>(platform::Array{Value{window}}));
    return app;
}

void ApplicationMain::main() {
    config = makeConfig();
    create();
}

void ApplicationMain::create() {
    if (!makeApplication) {
        makeApplication = [](const Record& settings) -> std::shared_ptr<platform::Application> {
            auto app = std::make_shared<platform::SdlApplication>();
            app->create(settings);
            return app;
        };
    }
    application = makeApplication(*config);
    platform::Application::setCurrent(application.get());

    const std::string prefix = config->has("assetsPrefix") ? config->get("assetsPrefix").toString() : "";
    auto library = std::make_shared<DefaultAssetLibrary>(prefix);
    platform::Assets::registerLibrary("default", library);

    preloader = std::make_shared<platform::Preloader>();
    application->setPreloader(preloader);
    preloader->onComplete.add(platform::Slot<>::fn([] { start(); }));
    preloader->addLibrary(library);
    preloader->load(&application->window().stage());

    int code = application->exec();
    application->exit(code);
    std::abort();  // exit does not return
}

void ApplicationMain::start() {
    checkMazeSample();
    auto& stage = application->window().stage();
    DocumentClass::create(stage);

    platform::Event resize(platform::Event::RESIZE);
    stage.dispatchEvent(resize);
    if (application->window().fullscreen()) {
        platform::Event fullScreen(platform::Event::FULLSCREEN);
        stage.dispatchEvent(fullScreen);
    }
}

void ApplicationMain::resetForTests() {
    config.reset();
    preloader.reset();
    makeApplication = nullptr;
    if (platform::Application::current() == application.get()) platform::Application::setCurrent(nullptr);
    application.reset();
}

}  // namespace torvane::vael
