/*
 * Records fills as lists of rectangles and answers hit tests, bounds and cached even-odd regions
 * from them. beginFill opens a fill that drawRect adds to until endFill or the next beginFill.
 * Each change marks the cached regions stale, and region rebuilds all of them on the next request.
 */
#include "platform/Graphics.h"

#include "platform/EvenOdd.h"

namespace platform {

Rect Graphics::Fill::box() const {
    // Starts empty, and unite ignores empty sides, so rectangles with no area never stretch the
    // box.
    Rect box;
    for (const Rect& r : rects)
        box = unite(box, r);
    return box;
}

void Graphics::clear() {
    fills_.clear();
    filling_ = false;
    regionsValid_ = false;
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    // Only the low 24 bits of the color are kept; alpha is stored as given.
    fills_.push_back({color & 0xFFFFFFu, alpha, {}});
    filling_ = true;
    regionsValid_ = false;
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (!filling_) return;
    // Example: x 10, width -4 becomes x 6, width 4, covering the same span.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    fills_.back().rects.push_back({x, y, width, height});
    regionsValid_ = false;
}

void Graphics::endFill() {
    filling_ = false;
}

bool Graphics::contains(Point p) const {
    for (const Fill& f : fills_)
        if (evenOddContains(f.rects, p)) return true;
    return false;
}

Rect Graphics::bounds() const {
    Rect box;
    for (const Fill& f : fills_)
        box = unite(box, f.box());
    return box;
}

const std::vector<Rect>& Graphics::region(std::size_t index) const {
    if (!regionsValid_) {
        // Resized, not rebuilt: the vectors keep their storage from one drawing to the next.
        regions_.resize(fills_.size());
        for (std::size_t i = 0; i < fills_.size(); ++i)
            regions_[i] = evenOddRegion(fills_[i].rects);
        regionsValid_ = true;
    }
    // at throws for an index past the last fill.
    return regions_.at(index);
}

}  // namespace platform
