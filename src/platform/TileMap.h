#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/Tile.h"
#include "platform/TileSet.h"

namespace platform {

// A display node drawing tiles of one tile set, in the order they were added, clipped to its
// declared rectangle (0, 0, declaredWidth, declaredHeight). It measures as that rectangle whatever
// tiles it holds, and a press inside it goes to its container.
class TileMap : public DisplayObject {
public:
    // Sizes are whole pixels: a fraction is cut off, a negative size becomes 0.
    TileMap(double width, double height, std::shared_ptr<TileSet> tileSet = nullptr, bool smoothing = true);
    ~TileMap() override;

    [[nodiscard]] int declaredWidth() const { return width_; }
    [[nodiscard]] int declaredHeight() const { return height_; }
    // Unlike other nodes, these set the declared size (truncated), not the scale.
    void setWidth(double width) override;
    void setHeight(double height) override;

    [[nodiscard]] const std::shared_ptr<TileSet>& tileSet() const { return tileSet_; }
    void setTileSet(std::shared_ptr<TileSet> tileSet) { tileSet_ = std::move(tileSet); }
    [[nodiscard]] bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }

    // A tile already in a map (this one included) is taken out of it first. Returns the tile.
    std::shared_ptr<Tile> addTile(std::shared_ptr<Tile> tile);
    // Throws std::out_of_range unless 0 <= index <= numTiles (numTiles - 1 for a tile already here).
    std::shared_ptr<Tile> addTileAt(std::shared_ptr<Tile> tile, int index);
    // Null when the tile is not in this map.
    std::shared_ptr<Tile> removeTile(const Tile* tile);
    // Throws std::out_of_range for an index outside the tiles.
    std::shared_ptr<Tile> removeTileAt(int index);
    // Removes the tiles from `begin` up to (not including) `end`; by default all of them.
    void removeTiles(int begin = 0, int end = INT_MAX);

    [[nodiscard]] int numTiles() const { return static_cast<int>(tiles_.size()); }
    // Throws std::out_of_range for an index outside the tiles.
    [[nodiscard]] const std::shared_ptr<Tile>& getTileAt(int index) const;
    [[nodiscard]] const std::vector<std::shared_ptr<Tile>>& tiles() const { return tiles_; }

    [[nodiscard]] Rect contentBounds() const override;

protected:
    [[nodiscard]] bool drawsAt(Point local) const override {
        return contentBounds().contains(local.x, local.y);
    }

private:
    int width_;
    int height_;
    std::shared_ptr<TileSet> tileSet_;
    bool smoothing_;
    std::vector<std::shared_ptr<Tile>> tiles_;
};

}  // namespace platform
