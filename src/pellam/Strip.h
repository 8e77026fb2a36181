#pragma once

#include <string>

#include "platform/TileSet.h"

namespace torvane::pellam {

// A sheet of equal frames read row by row: frame i is tile i.
class Strip : public platform::TileSet {
public:
    explicit Strip(const std::string& id, int width = 0, int height = 0);

    int nFrames = 0;
    int width = 0;
    int height = 0;
};

}  // namespace torvane::pellam
