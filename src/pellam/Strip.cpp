/*
 * Loads an asset image and splits it into equal frames row by row, so frame i is tile i and
 * nFrames counts them. A size of 0 uses the whole image in that direction.
 */
#include "pellam/Strip.h"

#include "pellam/Atlas.h"
#include "platform/Numbers.h"

namespace torvane::pellam {

Strip::Strip(const std::string& id, int frameWidth, int frameHeight) : TileSet(imageOrEmpty(id)) {
    int imageWidth = buffer()->width(), imageHeight = buffer()->height();
    width = frameWidth != 0 ? frameWidth : imageWidth;
    height = frameHeight != 0 ? frameHeight : imageHeight;
    // Partial cells are dropped: a 100 px wide image with 32 px frames gives 3 columns.
    int cols = platform::toInt32(static_cast<double>(imageWidth) / width);
    int rows = platform::toInt32(static_cast<double>(imageHeight) / height);
    nFrames = cols * rows;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            addRect({static_cast<double>(col * width), static_cast<double>(row * height),
                     static_cast<double>(width), static_cast<double>(height)});
}

}  // namespace torvane::pellam
