/*
 * Builds pixel-snapped images from assets and caches one opaque 1 x 1 buffer per colour value,
 * made on first request.
 */
#include "utils/BitmapUtils.h"

#include "platform/Assets.h"

namespace torvane::utils {

std::shared_ptr<platform::Image> BitmapUtils::create(const std::string& id) {
    return std::make_shared<platform::Image>(platform::Assets::getPixelBuffer(id),
                                             platform::PixelSnapping::Always, false);
}

std::shared_ptr<platform::PixelBuffer> BitmapUtils::getColor(std::uint32_t color) {
    auto it = colors.find(color);
    if (it != colors.end()) return it->second;
    // Only the low 24 bits become the pixel, which is always opaque, but the cache keys on the
    // full value, so colours differing only in the high byte get separate, equal buffers.
    auto buffer = std::make_shared<platform::PixelBuffer>(1, 1, false, 0xFF000000u | (color & 0xFFFFFFu));
    colors[color] = buffer;
    return buffer;
}

}  // namespace torvane::utils
