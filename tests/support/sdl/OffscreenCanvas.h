#pragma once

// For suites that link platform_sdl only: it includes SDL.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/DisplayObject.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/sdl/SurfacePicture.h"

namespace testing_support {

// Draws display trees with SDL's software renderer into a surface in memory (no window, no video
// driver needed) and reads its pixels back.
class OffscreenCanvas : public SurfacePicture {
public:
    explicit OffscreenCanvas(int width, int height, std::uint32_t background = 0xA1ADB3)
        : SurfacePicture(width, height) {
        platform::SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface_.get()));
        if (!renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        renderer_ = std::make_unique<platform::SdlRenderer>(std::move(renderer));
        renderer_->setBackground(background);
    }
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Clears to the background and draws the tree (with the root's own transform).
    void render(const platform::DisplayObject& root) {
        renderer_->render(root);
        SDL_RenderFlush(renderer_->sdl());
    }

    [[nodiscard]] platform::SdlRenderer& renderer() { return *renderer_; }

private:
    // Draws into the base's surface, so it goes first.
    std::unique_ptr<platform::SdlRenderer> renderer_;
};

// Whether every channel of two 0xRRGGBB colours differs by at most `tolerance`.
inline ::testing::AssertionResult rgbNear(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF),
                  e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[80];
            std::snprintf(text, sizeof text, "#%06X is not within %d of #%06X", actual & 0xFFFFFF, tolerance,
                          expected & 0xFFFFFF);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Writes the canvas (any with savePng) as $VAEL_BUILD_DIR/snapshots/<name>.png, for a person to
// look at. Gives the path written, or nothing when VAEL_BUILD_DIR is not set (CTest sets it) or
// writing fails.
template <class Canvas = OffscreenCanvas>
std::string writeSnapshot(const Canvas& canvas, const std::string& name) {
    const char* build = std::getenv("VAEL_BUILD_DIR");
    if (!build || !*build) return {};
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(build) / "snapshots";
    std::filesystem::create_directories(folder, ec);
    const std::string path = (folder / (name + ".png")).string();
    return canvas.savePng(path) ? path : std::string();
}

}  // namespace testing_support
