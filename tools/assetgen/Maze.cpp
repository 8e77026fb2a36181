// The maze generator's sample picture. It is never shown; the generator learns its 2 x 2 blocks.
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Generator.h"
#include "MazeDesign.h"

namespace {

const assetgen::Producer maze("maze", [](assetgen::Output& out) {
    std::vector<std::string> rows(std::begin(assetgen::maze::ROWS), std::end(assetgen::maze::ROWS));
    const std::map<char, std::uint32_t> palette{{assetgen::maze::WALL_CHAR, assetgen::maze::WALL},
                                                {assetgen::maze::FLOOR_CHAR, assetgen::maze::FLOOR}};
    out.image("maze", assetgen::fromRows(palette, rows));
});

}  // namespace
