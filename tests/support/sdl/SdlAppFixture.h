#pragma once

// For suites that link platform_sdl only: it includes SDL.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/LocalStore.h"
#include "platform/Value.h"
#include "platform/sdl/SdlApplication.h"
#include "support/TestExit.h"

namespace testing_support {

// The start-up settings record as the game builds it: every key in its order, some without value.
inline platform::RecordPtr gameSettings() {
    using platform::Value;
    auto window = std::make_shared<platform::Record>();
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

    auto app = std::make_shared<platform::Record>();
    app->set("build", "1589");
    app->set("company", "Brinmoor Works");
    app->set("file", "Vael");
    app->set("fps", 120);
    app->set("name", "Vael");
    app->set("orientation", "");
    app->set("packageName", "com.torvane.vael");
    app->set("version", "1.0.0");
    app->set("windows", std::make_shared<platform::Array>(platform::Array{window}));
    return app;
}

// The window record inside settings made by gameSettings.
inline platform::Record& windowRecord(platform::Record& settings) {
    return *std::get<platform::RecordPtr>((*std::get<platform::ArrayPtr>(settings.get("windows")))[0]);
}

// An SDL application under the dummy drivers, its exit ending in TestExit, its settings stores in a
// folder of its own. SetUp creates the window from `settings` (unless `createWindow` was cleared):
// by default a small fast window, 160 x 120 at 1000 frames a second; change `settings` in a derived
// constructor, or reset `app` and call SetUp again.
class SdlAppFixture : public ::testing::Test {
protected:
    SdlAppFixture() {
        settings = gameSettings();
        settings->set("fps", 1000);
        windowRecord(*settings).set("width", 160);
        windowRecord(*settings).set("height", 120);
        windowRecord(*settings).set("hardware", false);
        windowRecord(*settings).set("vsync", false);
    }

    void SetUp() override {
        // Running the binary by hand should behave as under CTest.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        prefs = std::filesystem::temp_directory_path() / ("vael-sdl-tests-" + std::to_string(getpid()));
        setenv("XDG_DATA_HOME", prefs.c_str(), 1);
        app = std::make_unique<platform::SdlApplication>();
        app->setTerminator(throwingTerminator());
        if (createWindow) app->create(*settings);
    }

    void TearDown() override {
        app.reset();
        platform::LocalStore::resetForTests();
        platform::Assets::reset();
        std::error_code ec;
        std::filesystem::remove_all(prefs, ec);
    }

    // The code the application exited with while running `body`; INT_MIN (and a failure) if it did not exit.
    static int exitCodeOf(const std::function<void()>& body) {
        try {
            body();
        } catch (const TestExit& e) {
            return e.code;
        }
        ADD_FAILURE() << "the application did not exit";
        return INT_MIN;
    }

    [[nodiscard]] std::uint32_t windowId() const { return app->sdlWindow().id(); }

    void pushWindowEvent(SDL_WindowEventID what) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&e);
    }

    platform::RecordPtr settings;
    bool createWindow = true;
    std::filesystem::path prefs;
    std::unique_ptr<platform::SdlApplication> app;
};

}  // namespace testing_support
