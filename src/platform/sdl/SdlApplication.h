#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/AppSettings.h"
#include "platform/Application.h"
#include "platform/Preloader.h"
#include "platform/sdl/SdlWindow.h"

union SDL_Event;

namespace platform {

// The application on SDL: one window, the main loop and the exit.
//
// Made in two steps, as the entry code runs them: the constructor starts SDL, audio (or warns once
// that there is none), the clock, image and sound loading and the asset folder ("assets" next to
// the program); create(settings) then opens the window the settings describe and points the local
// settings stores at the per-user folder of their company and file ($XDG_DATA_HOME/<company>/<file>,
// else ~/.local/share/<company>/<file>; an empty variable counts as unset, and with neither the
// settings are kept for the run only).
//
// Without a display SDL would pick its offscreen or dummy video driver and run unseen: unless
// SDL_VIDEODRIVER asks for a driver, the constructor throws instead.
//
// One frame of the loop: every pending event in arrival order (keys, left-button presses, pointer
// moves, window size, focus, quit), then timers, the preloader while it loads, "enterFrame", the
// stage drawn and shown, the renderer's onRender (the game's tick), the release of what was
// retired during the frame, and a wait that holds the loop to the settings' frame rate when
// showing the frame did not already wait for the display.
class SdlApplication final : public Application {
public:
    // Throws std::runtime_error when SDL cannot start or no display is found.
    SdlApplication();
    ~SdlApplication() override;
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Opens the window; throws std::runtime_error when it cannot, std::logic_error when called twice.
    void create(const AppSettings& settings);
    // The settings given to create, as checked by SdlSettings.
    [[nodiscard]] const AppSettings& settings() const { return settings_; }

    // Throws std::logic_error before create.
    Window& window() override;
    [[nodiscard]] SdlWindow& sdlWindow();

    // Updated by the loop every frame while it loads.
    void setPreloader(std::shared_ptr<Preloader> preloader) override { preloader_ = std::move(preloader); }
    [[nodiscard]] const std::shared_ptr<Preloader>& preloader() const { return preloader_; }

    // Runs frames until stop() is called; gives stop's code.
    int exec() override;
    // One frame of the loop.
    void runFrame();
    // Ends exec() once the present frame is done.
    void stop(int code = 0);

    // Raises onExit(code) (once: an exit from inside a listener goes straight on to the rest, with
    // the first code), writes the local settings stores that changed, flushes standard output,
    // halts audio, shuts SDL down and ends the process with `code`.
    //
    // An exit() of the C library called by someone else while the application is up (Xlib's, when
    // the connection to the display is lost) ends the process without running the static
    // destructors either: it writes the stores that changed, flushes standard output and ends with
    // exit()'s code, touching neither SDL nor the display.
    [[noreturn]] void exit(int code) override;

    // Replaces the last step of exit, Process::end. Tests give one that throws; it must not return.
    void setTerminator(std::function<void(int)> terminator) { terminator_ = std::move(terminator); }

private:
    void handle(const SDL_Event& event);
    void pace();
    void shutDown();
    // Undoes the constructor: shuts down, drops the window and the clock and loader it installed.
    void release();

    AppSettings settings_;
    std::unique_ptr<SdlWindow> window_;
    std::shared_ptr<Preloader> preloader_;
    std::function<void(int)> terminator_;
    bool stopping_ = false;
    int stopCode_ = 0;
    bool exiting_ = false;
    int exitCode_ = 0;
    bool sdlUp_ = false;
    bool pointerMoved_ = false;
    std::uint64_t nextFrame_ = 0;
};

}  // namespace platform
