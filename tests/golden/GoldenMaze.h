#pragma once

#include <string>
#include <vector>

namespace golden_testing {

// The fixed maze of the screen pictures and the renderer benchmark: corridors and rooms, walls
// alone, in rows and in blocks, on every edge of the grid ('#' wall, '.' floor).
inline const std::vector<std::string> MAZE = {
    "###########",  //
    "#...#.....#",  //
    "#.#.#.###.#",  //
    "#.#...#...#",  //
    "#.#####.#.#",  //
    "#.....#.#..",  //
    "###.#.#.###",  //
    "#...#.....#",  //
    "#.###.#.#.#",  //
    "#.....#...#",  //
    "#####.#####",  //
};

}  // namespace golden_testing
