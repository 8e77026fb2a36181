#pragma once

// For suites that link platform_sdl only: it includes SDL.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlDeleter.h"

namespace testing_support {

// A picture of 0xAARRGGBB pixels in memory that a canvas draws or reads its frame into.
class SurfacePicture {
public:
    SurfacePicture(const SurfacePicture&) = delete;
    SurfacePicture& operator=(const SurfacePicture&) = delete;

    // 0xAARRGGBB; 0 outside.
    [[nodiscard]] std::uint32_t pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        std::uint32_t argb;
        std::memcpy(&argb, row + x * 4, 4);
        return argb;
    }
    // 0xRRGGBB; 0 outside.
    [[nodiscard]] std::uint32_t rgb(int x, int y) const { return pixel(x, y) & 0xFFFFFF; }

    // An opaque picture: a window shows no alpha either.
    bool savePng(const std::string& path) const {
        const platform::SdlPtr<SDL_Surface> rgb(
            SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGB24, 0));
        return rgb && IMG_SavePNG(rgb.get(), path.c_str()) == 0;
    }

    [[nodiscard]] int width() const { return surface_->w; }
    [[nodiscard]] int height() const { return surface_->h; }

protected:
    SurfacePicture(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (!surface_) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    }
    ~SurfacePicture() = default;

    platform::SdlPtr<SDL_Surface> surface_;
};

}  // namespace testing_support
