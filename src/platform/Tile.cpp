/*
 * Computes a tile's placement matrix.
 */
#include "platform/Tile.h"

namespace platform {

Matrix Tile::matrix() const {
    Matrix m = Matrix::fromTransform(x, y, scaleX, scaleY, rotation);
    // Moves the translation by the origin after scaling and rotation, so origin (4, 0) at x 10,
    // with a = 1 and c = 0, gives tx 6.
    m.tx -= m.a * originX + m.c * originY;
    m.ty -= m.b * originX + m.d * originY;
    return m;
}

}  // namespace platform
