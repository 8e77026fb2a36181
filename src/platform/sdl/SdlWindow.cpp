/*
 * Builds an SDL window, its renderer and a shared stage from the window settings, then draws the
 * stage, keeps the stage sized in drawable pixels, maps window coordinates to stage pixels and
 * picks the cursor. The constructor either finishes or throws, so a constructed window always has
 * a renderer and a stage. After close() the window pointer is null, and every method that needs
 * the SDL window returns early or reports zero.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Hidden, maximized and minimized are optional, and an unset one counts as false, so an unset
// hidden gives a shown window.
Uint32 windowFlags(const WindowSettings& s) {
    Uint32 flags = s.hidden.value_or(false) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (s.maximized.value_or(false)) flags |= SDL_WINDOW_MAXIMIZED;
    if (s.minimized.value_or(false)) flags |= SDL_WINDOW_MINIMIZED;
    return flags;
}

// The accelerated renderer is tried only when hardware is asked for. The software renderer is
// tried next with vsync, then without it. The result is null only when every attempt made has
// failed.
SdlPtr<SDL_Renderer> makeRenderer(SDL_Window* window, const WindowSettings& s) {
    const Uint32 vsync = s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (s.hardware) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // The software renderer draws into the window's surface, which SDL would otherwise show through
    // a GL texture: a GL driver loaded (hundreds of milliseconds, tens of MiB) for no hardware.
    if (!renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return SdlPtr<SDL_Renderer>(renderer);
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& s) {
    // SDL_WINDOWPOS_UNDEFINED_DISPLAY lets SDL place the window on the chosen display, and x and y
    // each fall back to it on their own.
    const int undefined = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(s.display));
    window_.reset(SDL_CreateWindow(s.title.c_str(), s.x.value_or(undefined), s.y.value_or(undefined), s.width,
                                   s.height, windowFlags(s)));
    // SDL_GetError is read straight after the failing call, so the message describes this failure.
    if (!window_) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    SdlPtr<SDL_Renderer> sdlRenderer = makeRenderer(window_.get(), s);
    if (!sdlRenderer) throw std::runtime_error(std::string("Cannot draw in the window: ") + SDL_GetError());
    renderer_ = std::make_unique<SdlRenderer>(std::move(sdlRenderer));
    renderer_->setBackground(s.background);
    // Keys are all the game reads; no text entry, so no input-method windows either.
    SDL_StopTextInput();

    // The stage gets a raw back-pointer to this window. Others can hold the stage through
    // stagePtr, so the destructor clears that pointer.
    stage_ = std::make_shared<Stage>(this);
    // This must come after the renderer is made, because the size is measured through the
    // renderer's output size.
    updateStageSize();
}

SdlWindow::~SdlWindow() {
    close();
    stage_->setWindow(nullptr);
}

void SdlWindow::close() {
    // The renderer's SDL side goes first, then the cursor, then the window, so nothing made for
    // the window outlives it.
    renderer_->release();
    hand_.reset();
    window_.reset();
}

void SdlWindow::resize(int width, int height) {
    // A closed window and non-positive sizes are ignored, and an unchanged size makes no SDL call.
    if (!window_ || width <= 0 || height <= 0) return;
    if (width == this->width() && height == this->height()) return;
    SDL_SetWindowSize(window_.get(), width, height);
}

int SdlWindow::width() const {
    int w = 0;
    if (window_) SDL_GetWindowSize(window_.get(), &w, nullptr);
    return w;
}

int SdlWindow::height() const {
    int h = 0;
    if (window_) SDL_GetWindowSize(window_.get(), nullptr, &h);
    return h;
}

bool SdlWindow::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this is also true
    // for the desktop mode the settings ask for.
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::uint32_t SdlWindow::id() const {
    // 0 is what SDL_GetWindowID returns on error, so a closed window reads as having no valid ID.
    return window_ ? SDL_GetWindowID(window_.get()) : 0;
}

void SdlWindow::drawFrame() {
    if (!window_) return;
    // The stage is drawn into the renderer's back buffer and only reaches the screen when it is
    // presented.
    renderer_->render(*stage_);
    SDL_RenderPresent(renderer_->sdl());
}

void SdlWindow::updateStageSize() {
    if (!window_) return;
    int w = 0, h = 0;
    // The renderer's output size is the drawable size. If SDL cannot report it, the window's size
    // in pixels is used instead.
    if (SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h) != 0)
        SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    stage_->setSize(w, h);
}

Point SdlWindow::toStage(double windowX, double windowY) const {
    const int winW = width(), winH = height();
    // A window of zero size would divide by zero, so the position comes back unscaled.
    if (winW <= 0 || winH <= 0) return {windowX, windowY};
    // For a 640x480 window with a 1280x960 drawable, the window point (100, 50) becomes (200,
    // 100).
    return {windowX * stage_->stageWidth() / winW, windowY * stage_->stageHeight() / winH};
}

void SdlWindow::updateCursor() {
    if (!window_) return;
    const Point p = stage_->pointer();
    bool button = false;
    // Walks from the object under the pointer up through its parents and stops at the first
    // container in button mode. With no object hit, the arrow stays.
    for (const DisplayObject* node = stage_->hitTarget(p.x, p.y); node && !button; node = node->parent()) {
        const auto* container = dynamic_cast<const Container*>(node);
        button = container && container->buttonMode();
    }
    // The cursor is set only when the wanted shape differs from the one last shown.
    if (button == handShown_) return;
    // The hand cursor is made once, on first need, and kept until close(). If SDL cannot make it,
    // the default cursor is set instead.
    if (button && !hand_) hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    SDL_SetCursor(button && hand_ ? hand_.get() : SDL_GetDefaultCursor());
    handShown_ = button;
}

}  // namespace platform
