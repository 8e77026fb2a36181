#include "platform/sdl/SdlApplication.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/LocalStore.h"
#include "platform/Log.h"
#include "platform/Process.h"
#include "platform/Retired.h"
#include "platform/Timer.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/SdlAssetLoader.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlSettings.h"

namespace platform {
namespace {

bool setAndEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value && !*value;
}

// SDL falls back to these when it finds no display; a window nobody can see then runs until
// killed. They are for whoever asks for them by name.
void requireADisplay() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        throw std::runtime_error("No display was found (no X11 or Wayland server to open the window on)");
}

// The application that an exit() from elsewhere ends. Plain data, which no static destructor
// touches.
SdlApplication* running = nullptr;
bool endOnExitInstalled = false;

// exit() called from elsewhere while the application runs: Xlib calls it when the connection to the
// X server is lost (the server ended, or another client killed the window), from inside an event
// poll or a draw. The static destructors that exit() runs next would tear SDL down over a display
// that is gone, in whatever order they come. Instead this writes the settings that changed, as the
// application's own exit does, and ends the process here with exit()'s code.
void endOnExit(int status, void*) {
    if (!running) return;
    running = nullptr;
    LocalStore::flushAll();
    std::cout.flush();
    std::fflush(stdout);
    Process::end(status);
}

}  // namespace

SdlApplication::SdlApplication() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
    sdlUp_ = true;
    try {
        requireADisplay();
        IMG_Init(IMG_INIT_PNG);
        SdlAudio::open();
        setClock(std::make_shared<SdlClock>());
        Assets::setLoader(std::make_shared<SdlAssetLoader>());
        const SdlPtr<char> base(SDL_GetBasePath());
        Assets::setAssetRoot(base ? std::string(base.get()) + "assets/" : std::string("assets/"));
        Application::setCurrent(this);
        // Registered after the statics made so far, so it runs before their destructors; what it
        // uses is never destroyed.
        if (!endOnExitInstalled) endOnExitInstalled = ::on_exit(endOnExit, nullptr) == 0;
        running = this;
    } catch (...) {
        release();
        throw;
    }
}

SdlApplication::~SdlApplication() {
    release();
}

void SdlApplication::release() {
    shutDown();
    window_.reset();
    if (Application::current() == this) Application::setCurrent(nullptr);
    setClock(nullptr);
    if (dynamic_cast<SdlAssetLoader*>(Assets::loader())) Assets::setLoader(nullptr);
    if (running == this) running = nullptr;
}

void SdlApplication::create(const AppSettings& settings) {
    if (window_) throw std::logic_error("SdlApplication::create: the window is open already");
    settings_ = SdlSettings::checked(settings);
    // An empty variable names no folder (SDL would take it for the root of the file system).
    for (const char* name : {"XDG_DATA_HOME", "HOME"})
        if (setAndEmpty(name)) ::unsetenv(name);
    if (const SdlPtr<char> prefs{SDL_GetPrefPath(settings_.company.c_str(), settings_.file.c_str())}) {
        LocalStore::setFolder(prefs.get());
    } else {
        warn("SdlApplication",
             std::string("No folder for the settings, they will not be kept: ") + SDL_GetError());
    }
    window_ = std::make_unique<SdlWindow>(settings_.window);
}

Window& SdlApplication::window() {
    return sdlWindow();
}

SdlWindow& SdlApplication::sdlWindow() {
    if (!window_) throw std::logic_error("SdlApplication: no window before create");
    return *window_;
}

int SdlApplication::exec() {
    if (!window_) throw std::logic_error("SdlApplication: no window before create");
    stopping_ = false;
    nextFrame_ = 0;
    while (!stopping_)
        runFrame();
    return stopCode_;
}

void SdlApplication::stop(int code) {
    stopping_ = true;
    stopCode_ = code;
}

void SdlApplication::runFrame() {
    SdlWindow& window = sdlWindow();
    pointerMoved_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    // A window moved to a display of another pixel density changes its drawable size without a
    // size event of its own.
    window.updateStageSize();
    if (pointerMoved_) window.updateCursor();

    Timer::pollAll(getTimer());
    if (preloader_ && preloader_->loading()) preloader_->update();
    window.stage().broadcastEnterFrame();
    window.drawFrame();
    window.renderer().onRender.dispatch();
    releaseRetired();
    pace();
}

void SdlApplication::handle(const SDL_Event& event) {
    SdlWindow& window = *window_;
    switch (event.type) {
        case SDL_QUIT:
            exit(0);
        case SDL_WINDOWEVENT:
            if (event.window.windowID != window.id()) return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    exit(0);
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window.updateStageSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    window.onActivate.dispatch();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    window.onDeactivate.dispatch();
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats of a held key come as further key-downs.
            window.stage().key(keyCodeFor(event.key.keysym.sym, event.key.keysym.scancode),
                               event.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const Point p = window.toStage(event.button.x, event.button.y);
                window.stage().pressPointer(p.x, p.y);
            }
            return;
        case SDL_RENDER_DEVICE_RESET:
            window.sdlRenderer().forgetTextures();
            return;
        case SDL_MOUSEMOTION: {
            const Point p = window.toStage(event.motion.x, event.motion.y);
            window.stage().setPointerPosition(p.x, p.y);
            pointerMoved_ = true;
            return;
        }
        default:
            return;
    }
}

void SdlApplication::pace() {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period = frequency / static_cast<std::uint64_t>(settings_.fps);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0 || now >= nextFrame_ + period) {
        // First frame, or far behind (vsync waits longer than a period, or a slow frame): no catching up.
        nextFrame_ = now + period;
        return;
    }
    if (now < nextFrame_) SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / frequency));
    nextFrame_ += period;
}

void SdlApplication::exit(int code) {
    if (!exiting_) {
        exiting_ = true;
        exitCode_ = code;
        onExit.dispatch(code);
    }
    LocalStore::flushAll();
    std::cout.flush();
    std::fflush(stdout);
    shutDown();
    if (terminator_) terminator_(exitCode_);
    Process::end(exitCode_);
}

void SdlApplication::shutDown() {
    if (!sdlUp_) return;
    sdlUp_ = false;
    // Before the drivers go: what they leaked is then still theirs by name when the leak check runs.
    Process::keepLibrariesLoaded();
    SdlAudio::close();
    if (window_) window_->close();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace platform
