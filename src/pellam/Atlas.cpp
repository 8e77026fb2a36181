/*
 * Cuts an image into tile rectangles. addRect shifts each one by the optional region, addNamed
 * stores the resulting tile index under a name, and addGrid adds cells row by row so that getGrid
 * can compute col + row * cols. The factories load through imageOrEmpty, so a missing asset gives
 * a zero-size image with no tiles rather than null.
 */
#include "pellam/Atlas.h"

#include "platform/Assets.h"
#include "platform/Numbers.h"

namespace torvane::pellam {

using platform::Rect;
using platform::toInt32;

std::shared_ptr<platform::PixelBuffer> imageOrEmpty(const std::string& id) {
    auto image = platform::Assets::getPixelBuffer(id);
    return image ? image : std::make_shared<platform::PixelBuffer>(0, 0);
}

Atlas::Atlas(std::shared_ptr<platform::PixelBuffer> image, std::optional<Rect> region_)
    : TileSet(image ? std::move(image) : std::make_shared<platform::PixelBuffer>(0, 0)), region(region_) {}

int Atlas::addRect(const Rect& rect) {
    if (!region) return TileSet::addRect(rect);
    return TileSet::addRect({rect.x + region->x, rect.y + region->y, rect.width, rect.height});
}

void Atlas::addNamed(const std::string& name, const Rect& rect) {
    // A name added twice keeps the later tile index; the first tile is not removed here.
    named[name] = addRect(rect);
}

int Atlas::getNamed(const std::string& name) const {
    auto it = named.find(name);
    return it == named.end() ? 0 : it->second;
}

Atlas& Atlas::addGrid(int cellWidth, int cellHeight) {
    int areaWidth = region ? toInt32(region->width) : buffer()->width();
    int areaHeight = region ? toInt32(region->height) : buffer()->height();
    // For example, a 64 x 32 area with cellWidth 16 and cellHeight 0 gives 16 x 32 cells: 4
    // columns and 1 row, tiles 0 to 3.
    width = cellWidth != 0 ? cellWidth : areaWidth;
    height = cellHeight != 0 ? cellHeight : areaHeight;
    // 0 / 0 (an empty image cut into whole-image cells) is NaN, which counts as no cell.
    cols = toInt32(static_cast<double>(areaWidth) / width);
    rows = toInt32(static_cast<double>(areaHeight) / height);
    // Positions are relative to the area; addRect adds the region's origin. A second call
    // overwrites cols, so getGrid then follows only the latest grid's column count.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            addRect({static_cast<double>(col * width), static_cast<double>(row * height),
                     static_cast<double>(width), static_cast<double>(height)});
    return *this;
}

std::shared_ptr<Atlas> Atlas::sub(const Atlas& atlas, const Rect& rect) {
    // The new atlas shares the source image but starts with no tiles, and its region is rect.
    return std::make_shared<Atlas>(atlas.buffer(), rect);
}

std::shared_ptr<Atlas> Atlas::grid(const std::string& id, int cellWidth, int cellHeight) {
    auto atlas = create(id);
    atlas->addGrid(cellWidth, cellHeight);
    return atlas;
}

std::shared_ptr<Atlas> Atlas::create(const std::string& id) {
    return std::make_shared<Atlas>(imageOrEmpty(id));
}

}  // namespace torvane::pellam
