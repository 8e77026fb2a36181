/*
 * Plain point and axis-aligned rectangle values, with the box around two rectangles; a rectangle
 * covers its left and top edges but not its right and bottom ones.
 */
#pragma once

#include <algorithm>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;

    [[nodiscard]] double right() const { return x + width; }
    [[nodiscard]] double bottom() const { return y + height; }
    // Written as negated comparisons so that a NaN width or height also counts as empty.
    [[nodiscard]] bool isEmpty() const { return !(width > 0) || !(height > 0); }
    [[nodiscard]] bool contains(double px, double py) const {
        // Half-open: for {0, 0, 10, 10}, (0, 5) is inside and (10, 5) is outside.
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// The box around both; an empty rectangle (no area) counts as nothing.
inline Rect unite(const Rect& a, const Rect& b) {
    if (b.isEmpty()) return a;
    if (a.isEmpty()) return b;
    double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

}  // namespace platform
