#pragma once

#include <span>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// The even-odd region of a set of rectangles: a point is inside iff an odd number of them cover it,
// so two overlapping rectangles leave their overlap empty. Edges are half-open, as in Rect::contains.

// The region as disjoint rectangles (each row of the grid made by all the rectangles' edges, merged
// into runs, and equal runs of neighbouring rows merged). Empty or non-finite rectangles count as absent.
std::vector<Rect> evenOddRegion(std::span<const Rect> rects);

bool evenOddContains(std::span<const Rect> rects, Point p);

}  // namespace platform
