#pragma once

// For suites that link platform_sdl only: it includes SDL.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/DisplayObject.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/sdl/SurfacePicture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// The GPU driver keeps allocations for the life of the process, and it is unloaded before the leak
// check runs, so they cannot be told apart by their library: what is allocated while the driver
// works is not counted as leaked. (Our own renderer's allocations are checked in software.)
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabled;
#endif
};

// Draws display trees the way a player's window does: with SDL's hardware renderer (OpenGL, here
// Mesa's software rasteriser), on SDL's offscreen video driver so that no display is needed, and
// reads the frame back. GPU rasterisers cover and sample pixels by their centres, unlike SDL's
// software renderer, so pieces placed at half pixels can show what OffscreenCanvas hides.
//
// Video must not already be running with another driver in the process; the driver is left as
// it was when the canvas goes.
class WindowCanvas : public SurfacePicture {
public:
    explicit WindowCanvas(int width, int height, std::uint32_t background = 0xA1ADB3)
        : SurfacePicture(width, height) {
        [[maybe_unused]] const DriverAllocations driver;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0)
            throw std::runtime_error("video already runs on another driver");
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        video_.on = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!video_.on) throw std::runtime_error(std::string("no offscreen video: ") + SDL_GetError());
        window_.reset(SDL_CreateWindow("canvas", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
        if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
        platform::SdlPtr<SDL_Renderer> renderer(
            SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer) throw std::runtime_error(std::string("no hardware renderer: ") + SDL_GetError());
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer.get(), &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0)
            throw std::runtime_error("the renderer is not a hardware one");
        renderer_ = std::make_unique<platform::SdlRenderer>(std::move(renderer));
        renderer_->setBackground(background);
    }
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    // Clears to the background, draws the tree (with the root's own transform) and reads it back.
    void render(const platform::DisplayObject& root) {
        [[maybe_unused]] const DriverAllocations driver;
        renderer_->render(root);
        if (SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels,
                                 surface_->pitch) != 0)
            throw std::runtime_error(std::string("cannot read the frame back: ") + SDL_GetError());
    }

private:
    // Declared first, so that video stops after the renderer and the window are gone.
    struct Video {
        bool on = false;
        Video() = default;
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video() {
            if (on) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    } video_;
    platform::SdlPtr<SDL_Window> window_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

}  // namespace testing_support
