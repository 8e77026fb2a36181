/*
 * Stores a tile set's source rectangles in order; an index is a position in that list, and a
 * lookup outside it gives nothing.
 */
#include "platform/TileSet.h"

namespace platform {

TileSet::TileSet(std::shared_ptr<PixelBuffer> buffer) : buffer_(std::move(buffer)) {}

int TileSet::addRect(const Rect& rect) {
    rects_.push_back(rect);
    return count() - 1;
}

std::optional<Rect> TileSet::rect(int index) const {
    if (index < 0 || index >= count()) return std::nullopt;
    return rects_[static_cast<std::size_t>(index)];
}

}  // namespace platform
