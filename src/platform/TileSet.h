#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace platform {

// Source rectangles cut from one pixel buffer; a tile names its rectangle by index (0, 1, 2, ...).
class TileSet {
public:
    explicit TileSet(std::shared_ptr<PixelBuffer> buffer);
    virtual ~TileSet() = default;
    TileSet(const TileSet&) = delete;
    TileSet& operator=(const TileSet&) = delete;

    // Appends a rectangle; returns its index.
    virtual int addRect(const Rect& rect);
    // Nothing for an index without a rectangle.
    [[nodiscard]] std::optional<Rect> rect(int index) const;
    [[nodiscard]] int count() const { return static_cast<int>(rects_.size()); }
    [[nodiscard]] const std::shared_ptr<PixelBuffer>& buffer() const { return buffer_; }

private:
    std::shared_ptr<PixelBuffer> buffer_;
    std::vector<Rect> rects_;
};

}  // namespace platform
