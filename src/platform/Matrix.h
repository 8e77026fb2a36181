#pragma once

#include <optional>

#include "platform/Geometry.h"

namespace platform {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    bool operator==(const Matrix&) const = default;

    // Scale, then rotate (degrees, clockwise on a y-down screen), then translate: a node's own matrix.
    // Quarter turns are exact, so axis-aligned results stay axis-aligned.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDegrees);

    // Appends `outer`: the result maps a point through this matrix first, then through `outer`.
    Matrix& concat(const Matrix& outer);
    [[nodiscard]] Matrix concatenated(const Matrix& outer) const {
        Matrix m = *this;
        return m.concat(outer);
    }

    // Nothing when the transform squashes the plane (a zero scale): no point maps back.
    [[nodiscard]] std::optional<Matrix> inverse() const;

    [[nodiscard]] Point transformPoint(Point p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // The axis-aligned box around the transformed rectangle.
    [[nodiscard]] Rect transformBounds(const Rect& r) const;
};

}  // namespace platform
