/*
 * Keeps a tile map's ordered list of shared tiles and each tile's back pointer to the map holding
 * it. Adding a tile first takes it out of whatever map holds it, and removing a tile clears its
 * pointer. The destructor clears the pointer of every tile still held, so a tile that outlives its
 * map reports no map.
 */
#include "platform/TileMap.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Numbers.h"

namespace platform {

namespace {
int wholeSize(double v) {
    // A negative result becomes 0, so -3 gives a size of 0.
    return std::max(0, toInt32(v));
}
}  // namespace

TileMap::TileMap(double width, double height, std::shared_ptr<TileSet> tileSet, bool smoothing)
    : width_(wholeSize(width)),
      height_(wholeSize(height)),
      tileSet_(std::move(tileSet)),
      smoothing_(smoothing) {}

TileMap::~TileMap() {
    for (const auto& tile : tiles_)
        tile->map_ = nullptr;
}

void TileMap::setWidth(double width) {
    width_ = wholeSize(width);
}
void TileMap::setHeight(double height) {
    height_ = wholeSize(height);
}

std::shared_ptr<Tile> TileMap::addTile(std::shared_ptr<Tile> tile) {
    // A tile already here leaves before it is put back, so the top slot is one lower: with 3
    // tiles, re-adding one of them puts it at index 2.
    int top = tile && tile->map_ == this ? numTiles() - 1 : numTiles();
    return addTileAt(std::move(tile), top);
}

std::shared_ptr<Tile> TileMap::addTileAt(std::shared_ptr<Tile> tile, int index) {
    if (!tile) return nullptr;
    // The index is checked before the removal below, against the count after it, so indexes name
    // slots in the shortened list.
    int limit = tile->map_ == this ? numTiles() - 1 : numTiles();
    if (index < 0 || index > limit) throw std::out_of_range("addTileAt: index out of range");
    // Taking the tile out of this same map shifts the later tiles down by one, which the lower
    // limit above already allows for.
    if (tile->map_) tile->map_->removeTile(tile.get());
    tiles_.insert(tiles_.begin() + index, tile);
    tile->map_ = this;
    return tile;
}

std::shared_ptr<Tile> TileMap::removeTile(const Tile* tile) {
    auto it = std::find_if(tiles_.begin(), tiles_.end(), [&](const auto& t) { return t.get() == tile; });
    if (it == tiles_.end()) return nullptr;
    // The tile is held here before erasing, so it stays alive even when the list held the last
    // reference.
    std::shared_ptr<Tile> removed = *it;
    tiles_.erase(it);
    removed->map_ = nullptr;
    return removed;
}

std::shared_ptr<Tile> TileMap::removeTileAt(int index) {
    if (index < 0 || index >= numTiles()) throw std::out_of_range("removeTileAt: index out of range");
    return removeTile(tiles_[static_cast<std::size_t>(index)].get());
}

void TileMap::removeTiles(int begin, int end) {
    begin = std::clamp(begin, 0, numTiles());
    end = std::clamp(end, begin, numTiles());
    for (int i = begin; i < end; ++i)
        tiles_[static_cast<std::size_t>(i)]->map_ = nullptr;
    tiles_.erase(tiles_.begin() + begin, tiles_.begin() + end);
}

const std::shared_ptr<Tile>& TileMap::getTileAt(int index) const {
    if (index < 0 || index >= numTiles()) throw std::out_of_range("getTileAt: index out of range");
    return tiles_[static_cast<std::size_t>(index)];
}

Rect TileMap::contentBounds() const {
    return {0, 0, static_cast<double>(width_), static_cast<double>(height_)};
}

}  // namespace platform
