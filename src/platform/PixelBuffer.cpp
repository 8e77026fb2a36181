/*
 * Stores and edits the pixels of a PixelBuffer. Each write is clipped to the buffer and forced
 * opaque when the buffer is not transparent. Each write also bumps version so the renderer uploads
 * again, unless a lock is held, in which case the final unlock bumps it.
 */
#include "platform/PixelBuffer.h"

#include <algorithm>
#include <cmath>

namespace platform {

PixelBuffer::PixelBuffer(int width, int height, bool transparent, std::uint32_t fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent) {
    // An opaque buffer keeps alpha at FF: a fill of 0x00123456 is stored as 0xFF123456.
    if (!transparent_) fill |= 0xFF000000u;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

std::uint32_t PixelBuffer::getPixel32(int x, int y) const {
    if (!inside(x, y)) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void PixelBuffer::setPixel32(int x, int y, std::uint32_t argb) {
    if (!inside(x, y)) return;
    if (!transparent_) argb |= 0xFF000000u;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        argb;
    touched();
}

void PixelBuffer::setPixel(int x, int y, std::uint32_t rgb) {
    if (!inside(x, y)) return;
    // Keeps the old alpha byte and replaces the colour: a pixel of 0x80FFFFFF set to rgb 0x112233
    // becomes 0x80112233.
    setPixel32(x, y, (getPixel32(x, y) & 0xFF000000u) | (rgb & 0xFFFFFFu));
}

void PixelBuffer::fillRect(const Rect& rect, std::uint32_t argb) {
    if (disposed_) return;
    // Edges are floored and clamped to [0, size], with NaN giving 0. Right and bottom are
    // exclusive, so x 1.5 with width 2 fills columns 1 and 2, and a negative width fills nothing.
    auto clampTo = [](double v, int hi) {
        if (std::isnan(v)) return 0;
        return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(hi)));
    };
    int x0 = clampTo(rect.x, width_), x1 = clampTo(rect.x + rect.width, width_);
    int y0 = clampTo(rect.y, height_), y1 = clampTo(rect.y + rect.height, height_);
    if (!transparent_) argb |= 0xFF000000u;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)] = argb;
    touched();
}

void PixelBuffer::unlock() {
    // Extra unlocks never drive the count below zero. Reaching zero bumps version even when
    // nothing was written.
    if (locks_ > 0) --locks_;
    if (locks_ == 0) ++version_;
}

void PixelBuffer::dispose() {
    disposed_ = true;
    pixels_.clear();
    pixels_.shrink_to_fit();
    // Bumped so the renderer notices that the pixels are gone.
    ++version_;
}

}  // namespace platform
