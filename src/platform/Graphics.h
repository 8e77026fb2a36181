#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// A container's vector drawing: solid fills, each made of rectangles that together form one
// even-odd region (see EvenOdd.h). Drawn under the container's children. A fill at alpha 0 shows
// nothing but still takes pointer presses.
class Graphics {
public:
    struct Fill {
        std::uint32_t color = 0;  // 0xRRGGBB
        double alpha = 1;
        std::vector<Rect> rects;  // normalised: never a negative width or height

        // The box around all the rectangles (holes do not shrink it); empty when there are none.
        [[nodiscard]] Rect box() const;
    };

    void clear();
    // Starts a new fill; a fill still open is ended first.
    void beginFill(std::uint32_t color, double alpha = 1);
    // Adds a rectangle to the open fill; ignored when no fill is open. A negative size extends the
    // rectangle the other way from (x, y).
    void drawRect(double x, double y, double width, double height);
    void endFill();

    [[nodiscard]] const std::vector<Fill>& fills() const { return fills_; }
    // Whether the point lies in the region of any fill (whatever its alpha).
    [[nodiscard]] bool contains(Point p) const;
    // The union of the fills' boxes; empty when nothing is drawn.
    [[nodiscard]] Rect bounds() const;
    // Fill `index`'s even-odd region as disjoint rectangles, worked out once per change of the
    // drawing (renderers ask every frame).
    [[nodiscard]] const std::vector<Rect>& region(std::size_t index) const;

private:
    std::vector<Fill> fills_;
    bool filling_ = false;
    // Per fill; stale once `regionsValid_` is false.
    mutable std::vector<std::vector<Rect>> regions_;
    mutable bool regionsValid_ = false;
};

}  // namespace platform
