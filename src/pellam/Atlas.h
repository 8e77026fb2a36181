#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PixelBuffer.h"
#include "platform/TileSet.h"

namespace torvane::pellam {

// A sprite sheet: one image cut into source rectangles, added one by one, by name, or as a grid of
// equal cells numbered row by row. An atlas may cover only a sub-area (`region`) of its image.
class Atlas : public platform::TileSet {
public:
    explicit Atlas(std::shared_ptr<platform::PixelBuffer> image,
                   std::optional<platform::Rect> region = std::nullopt);

    // With a region, the rectangle is taken relative to it.
    int addRect(const platform::Rect& rect) override;
    virtual void addNamed(const std::string& name, const platform::Rect& rect);
    // 0 for a name never added.
    [[nodiscard]] virtual int getNamed(const std::string& name) const;
    // Cuts the covered area into cells of `width` x `height` (0 = the whole area that way); a
    // partial cell at the right or bottom is left out.
    virtual Atlas& addGrid(int width = 0, int height = 0);
    [[nodiscard]] virtual int getGrid(int col, int row) const { return col + row * cols; }

    static std::shared_ptr<Atlas> sub(const Atlas& atlas, const platform::Rect& rect);
    static std::shared_ptr<Atlas> grid(const std::string& id, int width = 0, int height = 0);
    static std::shared_ptr<Atlas> create(const std::string& id);

    std::optional<platform::Rect> region;
    std::map<std::string, int> named;
    int cols = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
};

// The image of an asset, or an empty one when the asset is missing (its lookup already warned).
std::shared_ptr<platform::PixelBuffer> imageOrEmpty(const std::string& id);

}  // namespace torvane::pellam
