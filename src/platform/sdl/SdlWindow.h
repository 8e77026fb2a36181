#pragma once

#include <cstdint>
#include <memory>

#include "platform/Application.h"
#include "platform/Geometry.h"
#include "platform/Stage.h"
#include "platform/WindowSettings.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

// The application's window: an SDL window with its renderer, and the stage it shows. The stage
// measures the window's drawable pixels (more than its window size on a high-DPI display).
class SdlWindow final : public Window {
public:
    // Opens the window; throws std::runtime_error when SDL cannot make it or a renderer for it.
    explicit SdlWindow(const WindowSettings& settings);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Renderer& renderer() override { return *renderer_; }
    Stage& stage() override { return *stage_; }
    [[nodiscard]] SdlRenderer& sdlRenderer() { return *renderer_; }
    [[nodiscard]] const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

    void resize(int width, int height) override;
    [[nodiscard]] int width() const override;
    [[nodiscard]] int height() const override;
    [[nodiscard]] bool fullscreen() const override;

    [[nodiscard]] std::uint32_t id() const;
    [[nodiscard]] SDL_Window* sdl() const { return window_.get(); }
    [[nodiscard]] bool open() const { return window_ != nullptr; }

    // Draws the stage and shows it.
    void drawFrame();
    // Hands the drawable size to the stage (which raises "resize" only on a real change).
    void updateStageSize();
    // A position in window coordinates, in stage (drawable) pixels.
    [[nodiscard]] Point toStage(double windowX, double windowY) const;
    // A hand over containers with button mode, the arrow elsewhere.
    void updateCursor();

    // Frees the SDL side (textures, renderer, window); the stage stays, drawing stops.
    void close();

private:
    // In this order, so that the renderer (and its textures) goes before the window.
    SdlPtr<SDL_Window> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlPtr<SDL_Cursor> hand_;
    std::shared_ptr<Stage> stage_;
    bool handShown_ = false;
};

}  // namespace platform
