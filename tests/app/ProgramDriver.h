#pragma once

// Runs the whole program in this process, on SDL's dummy drivers, and drives it through SDL's own
// event queue: a hook after every frame looks at the game and pushes key, pointer and window
// events, which the main loop then reads like a player's. Game time runs on a manual clock, a
// fixed step per frame, so a run takes seconds of real time whatever its length.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "ApplicationMain.h"
#include "pellam/Game.h"
#include "pellam/Scene.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlWindow.h"
#include "support/ScopedApplicationMain.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedClock.h"
#include "support/ScopedGame.h"
#include "support/ScopedRun.h"
#include "support/ScopedSound.h"
#include "support/ScopedUpdater.h"
#include "support/ScriptedRandom.h"
#include "support/TestExit.h"

namespace app_testing {

class ProgramDriver {
public:
    // Milliseconds of game time per frame.
    static constexpr int FRAME_MS = 50;

    explicit ProgramDriver(std::uint64_t seed) : random_(seed) {
        prefs_ = std::filesystem::temp_directory_path() /
                 ("vael-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        std::filesystem::remove_all(prefs_);
        std::filesystem::create_directories(prefs_);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_DATA_HOME", prefs_.c_str(), 1);
    }
    ~ProgramDriver() {
        std::error_code ignored;
        std::filesystem::remove_all(prefs_, ignored);
    }
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // Called after every frame with the frame's number; it pushes events for the next frame.
    std::function<void(long frame)> onFrame;
    // Frames after which the run is cut short (a stuck run fails instead of hanging).
    long frameLimit = 100000;

    // Runs the program until it ends; gives its exit code.
    int run() {
        using torvane::vael::ApplicationMain;
        ApplicationMain::makeApplication = [this](const platform::AppSettings& chosen) {
            platform::AppSettings fast = chosen;
            fast.fps = 1000;  // no waiting between frames: game time runs on the manual clock
            auto app = std::make_shared<platform::SdlApplication>();
            app->setTerminator(testing_support::throwingTerminator());
            app->create(fast);
            app_ = app.get();
            platform::Assets::setAssetRoot(std::string(VAEL_ASSET_DIR) + "/");
            platform::setClock(clock_.get());  // in place of the application's own
            app->window().renderer().onRender.add(platform::Slot<>::fn([this] { frame(); }));
            return std::static_pointer_cast<platform::Application>(app);
        };
        try {
            ApplicationMain::main();
        } catch (const testing_support::TestExit& e) {
            return e.code;
        }
        ADD_FAILURE() << "the program should have ended through its exit";
        return -100;
    }

    // The scene classes the game showed, in order, one entry per switch.
    std::vector<std::string> scenes;

    template <class S>
    static std::shared_ptr<S> sceneAs() {
        return std::dynamic_pointer_cast<S>(torvane::pellam::Game::scene);
    }

    // Events for the next frame.
    void key(SDL_Keycode sym, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        SDL_PushEvent(&e);
    }
    void tap(SDL_Keycode sym) {
        key(sym, true);
        key(sym, false);
    }
    // A left press at window pixels (x, y).
    void press(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void resize(int w, int h) {
        if (app_) SDL_SetWindowSize(app_->sdlWindow().sdl(), w, h);
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }
    [[nodiscard]] int windowWidth() const { return app_ ? app_->window().width() : 0; }
    [[nodiscard]] int windowHeight() const { return app_ ? app_->window().height() : 0; }

    // The settings file as the program left it, or "" when there is none.
    [[nodiscard]] std::string settingsFile() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(prefs_)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            if (entry.path().filename().string().find("settings") != std::string::npos) return text.str();
        }
        return "";
    }

private:
    void frame() {
        const auto* scene = torvane::pellam::Game::scene.get();
        if (scene != lastScene_) {
            lastScene_ = scene;
            if (scene) {
                std::string name = typeid(*scene).name();
                // Mangled "N6torvane4vael6scenes9TitleSceneE" -> "TitleScene".
                while (!name.empty() && name.back() == 'E')
                    name.pop_back();
                std::size_t i = name.size();
                while (i > 0 && !std::isdigit(static_cast<unsigned char>(name[i - 1])))
                    --i;
                scenes.push_back(name.substr(i));
            }
        }
        clock_->now += FRAME_MS;
        ++frames_;
        if (frames_ > frameLimit) {
            ADD_FAILURE() << "still running after " << frameLimit << " frames";
            tap(SDLK_ESCAPE);
            if (sceneAs<torvane::pellam::Scene>()) torvane::pellam::Game::quit();
            return;
        }
        if (onFrame) onFrame(frames_);
    }
    [[nodiscard]] std::uint32_t windowId() const { return app_ ? app_->sdlWindow().id() : 0; }

    // The program's process-wide state, put back as a test found it when the driver goes.
    testing_support::SeededRandom random_;
    testing_support::ScopedClock clock_;
    testing_support::ScopedAssets assets_{nullptr};
    testing_support::ScopedApplicationMain entry_;
    testing_support::ScopedUpdater updater_;
    testing_support::ScopedSound sfx_;
    testing_support::ScopedCaches caches_;
    testing_support::ScopedRun run_;
    testing_support::ScopedGame games_;

    std::filesystem::path prefs_;
    platform::SdlApplication* app_ = nullptr;
    const torvane::pellam::Scene* lastScene_ = nullptr;
    long frames_ = 0;
};

}  // namespace app_testing
