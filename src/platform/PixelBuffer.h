#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// A CPU-side picture of straight (not premultiplied) 0xAARRGGBB pixels. The renderer uploads it
// again whenever `version()` has moved since its last upload.
class PixelBuffer {
public:
    PixelBuffer(int width, int height, bool transparent = true, std::uint32_t fill = 0xFFFFFFFF);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool transparent() const { return transparent_; }

    // Outside the buffer, or after dispose, reads give 0 and writes are ignored.
    [[nodiscard]] std::uint32_t getPixel32(int x, int y) const;
    [[nodiscard]] std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, std::uint32_t argb);
    // Keeps the pixel's alpha.
    void setPixel(int x, int y, std::uint32_t rgb);
    void fillRect(const Rect& rect, std::uint32_t argb);

    // Writes may come between lock and unlock; unlock announces them to the renderer.
    void lock() { ++locks_; }
    void unlock();

    // Frees the pixels; images showing the buffer then draw nothing.
    void dispose();
    [[nodiscard]] bool disposed() const { return disposed_; }

    [[nodiscard]] std::uint64_t version() const { return version_; }
    [[nodiscard]] const std::uint32_t* data() const { return pixels_.data(); }

private:
    [[nodiscard]] bool inside(int x, int y) const {
        return !disposed_ && x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    void touched() {
        if (locks_ == 0) ++version_;
    }

    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    int locks_ = 0;
    std::uint64_t version_ = 1;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
