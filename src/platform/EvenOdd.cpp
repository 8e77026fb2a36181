/*
 * Computes the even-odd coverage of rectangles. evenOddContains() flips a flag for each usable
 * rectangle covering the point. evenOddRegion() splits the plane into the grid of all rectangle
 * edges, tests each cell's centre with evenOddContains(), joins inside cells of a row into runs,
 * and extends a run downward when the previous row ended with the same run.
 */
#include "platform/EvenOdd.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
bool usable(const Rect& r) {
    return !r.isEmpty() && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

void sortUnique(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}
}  // namespace

bool evenOddContains(std::span<const Rect> rects, Point p) {
    bool inside = false;
    for (const Rect& r : rects)
        if (usable(r) && r.contains(p.x, p.y)) inside = !inside;
    return inside;
}

std::vector<Rect> evenOddRegion(std::span<const Rect> rects) {
    std::vector<double> xs, ys;
    for (const Rect& r : rects) {
        if (!usable(r)) continue;
        xs.insert(xs.end(), {r.x, r.right()});
        ys.insert(ys.end(), {r.y, r.bottom()});
    }
    sortUnique(xs);
    sortUnique(ys);

    std::vector<Rect> out;
    std::vector<std::size_t> above;  // rectangles ending on the previous row's bottom edge
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        const double top = ys[j], bottom = ys[j + 1], midY = (top + bottom) / 2;
        std::vector<std::size_t> current;
        std::size_t i = 0;
        while (i + 1 < xs.size()) {
            // One sample per cell is enough: no edge crosses a cell's interior, so the whole cell
            // has the same parity.
            if (!evenOddContains(rects, {(xs[i] + xs[i + 1]) / 2, midY})) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            // Extends the run over adjacent inside cells, so `end` indexes its right edge in xs.
            while (end + 1 < xs.size() && evenOddContains(rects, {(xs[end] + xs[end + 1]) / 2, midY}))
                ++end;
            const double left = xs[i], right = xs[end];
            // Only rectangles from the previous row can match, and they must end exactly at this
            // row's top.
            auto same = std::find_if(above.begin(), above.end(), [&](std::size_t k) {
                return out[k].x == left && out[k].right() == right && out[k].bottom() == top;
            });
            if (same != above.end()) {
                // Example: run [0,4) in rows [0,2) and [2,5) becomes one rectangle of height 5
                // rather than two.
                out[*same].height = bottom - out[*same].y;
                current.push_back(*same);
            } else {
                out.push_back({left, top, right - left, bottom - top});
                current.push_back(out.size() - 1);
            }
            // The cell starting at xs[end] is outside or absent, so scanning resumes there.
            i = end;
        }
        above = std::move(current);
    }
    return out;
}

}  // namespace platform
