#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Image.h"
#include "platform/PixelBuffer.h"

namespace torvane::utils {

class BitmapUtils {
public:
    // A new unsmoothed, pixel-snapped image of an image asset (its shared buffer). A missing
    // asset gives an image that shows nothing and measures 0 x 0.
    static std::shared_ptr<platform::Image> create(const std::string& id);
    // The shared opaque 1 x 1 buffer of a colour, for callers to stretch over an area.
    static std::shared_ptr<platform::PixelBuffer> getColor(std::uint32_t color);

    static inline std::map<std::uint32_t, std::shared_ptr<platform::PixelBuffer>> colors;
};

}  // namespace torvane::utils
