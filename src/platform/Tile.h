#pragma once

#include "platform/Matrix.h"

namespace platform {

class TileMap;

// One drawing of a tile-set rectangle inside a tile map. Plain fields, read by the renderer every
// frame, so a change (a new id) shows on the next frame. An id with no rectangle draws nothing.
class Tile {
public:
    explicit Tile(int tileId = 0, double atX = 0, double atY = 0, double scaleH = 1, double scaleV = 1,
                  double degrees = 0)
        : id(tileId), x(atX), y(atY), scaleX(scaleH), scaleY(scaleV), rotation(degrees) {}
    // A tile is shared (std::shared_ptr), not copied: a copy would claim a map it is not in.
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    int id;
    double x;
    double y;
    double scaleX;
    double scaleY;
    double rotation;  // degrees, clockwise
    // The point of the tile's rectangle (in its own pixels) that lands on (x, y) and that scaling
    // and rotation turn about.
    double originX = 0;
    double originY = 0;

    // From the tile's own pixels (0, 0 = its rectangle's top left) to the tile map's coordinates.
    [[nodiscard]] Matrix matrix() const;
    // The tile map holding it, or null.
    [[nodiscard]] TileMap* map() const { return map_; }

private:
    friend class TileMap;
    TileMap* map_ = nullptr;
};

}  // namespace platform
