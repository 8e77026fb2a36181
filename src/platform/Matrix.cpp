/*
 * Builds and combines the 2D affine transforms declared in Matrix.h. fromTransform makes a node's
 * matrix from position, scale and rotation, and concat composes two matrices so that a point
 * passes through this one first. inverse undoes a matrix, and transformBounds boxes a rectangle's
 * four mapped corners.
 */
#include "platform/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
struct CosSin {
    double cos;
    double sin;
};

// Reduces the angle into [0, 360) first, so -90 becomes 270 and 450 becomes 90. The quarter turns
// then return exact values, since cos(pi/2) in doubles is about 6e-17 rather than 0, which would
// tilt axis-aligned bounds.
CosSin cosSin(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) return {1, 0};
    if (r == 90) return {0, 1};
    if (r == 180) return {-1, 0};
    if (r == 270) return {0, -1};
    double rad = r * std::numbers::pi / 180.0;
    return {std::cos(rad), std::sin(rad)};
}
}  // namespace

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    CosSin cs = cosSin(rotationDegrees);
    // For 90 degrees with scale 2, 1 the columns are (0, 2) and (-1, 0), so the point (1, 0) maps
    // to (0, 2) before the translation is added.
    return {cs.cos * scaleX, cs.sin * scaleX, -cs.sin * scaleY, cs.cos * scaleY, x, y};
}

Matrix& Matrix::concat(const Matrix& m) {
    Matrix r;
    // Forms outer times this: each column of this matrix is mapped through m, and this translation
    // is mapped through m with m's own translation added.
    r.a = m.a * a + m.c * b;
    r.b = m.b * a + m.d * b;
    r.c = m.a * c + m.c * d;
    r.d = m.b * c + m.d * d;
    r.tx = m.a * tx + m.c * ty + m.tx;
    r.ty = m.b * tx + m.d * ty + m.ty;
    *this = r;
    return *this;
}

std::optional<Matrix> Matrix::inverse() const {
    double det = a * d - b * c;
    // A zero determinant (a zero scale) or a non-finite one (an infinite or NaN entry) yields no
    // inverse.
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The old translation is run through the inverted 2x2 part and negated, so the inverse maps
    // transformPoint(p) back to p.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rect Matrix::transformBounds(const Rect& rect) const {
    const Point corners[] = {transformPoint({rect.x, rect.y}), transformPoint({rect.right(), rect.y}),
                             transformPoint({rect.x, rect.bottom()}),
                             transformPoint({rect.right(), rect.bottom()})};
    // Seeding the extremes with the first corner means the box is spanned by the four corners
    // alone.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace platform
