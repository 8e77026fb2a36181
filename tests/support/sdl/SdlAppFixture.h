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

#include "platform/AppSettings.h"
#include "platform/sdl/SdlApplication.h"
#include "support/GameSettings.h"
#include "support/ScopedAssets.h"
#include "support/ScopedStores.h"
#include "support/TestExit.h"

namespace testing_support {

// An SDL application under the dummy drivers, its exit ending in TestExit, its settings stores in a
// folder of its own. SetUp creates the window from `settings` (unless `createWindow` was cleared):
// by default a small fast window, 160 x 120 at 1000 frames a second; change `settings` in a derived
// constructor, or reset `app` and call SetUp again.
class SdlAppFixture : public ::testing::Test {
protected:
    SdlAppFixture() {
        settings.fps = 1000;
        settings.window.width = 160;
        settings.window.height = 120;
        settings.window.hardware = false;
        settings.window.vsync = false;
    }

    void SetUp() override {
        // Running the binary by hand should behave as under CTest.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        prefs = std::filesystem::temp_directory_path() / ("vael-sdl-tests-" + std::to_string(getpid()));
        setenv("XDG_DATA_HOME", prefs.c_str(), 1);
        app = std::make_unique<platform::SdlApplication>();
        app->setTerminator(throwingTerminator());
        if (createWindow) app->create(settings);
    }

    void TearDown() override {
        app.reset();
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

    // No asset library and no settings store before a test; what the application registers is
    // forgotten after it.
    ScopedAssets assets{nullptr};
    ScopedStores stores;
    platform::AppSettings settings = gameSettings();
    bool createWindow = true;
    std::filesystem::path prefs;
    std::unique_ptr<platform::SdlApplication> app;
};

}  // namespace testing_support
