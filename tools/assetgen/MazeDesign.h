#pragma once

// The maze generator's sample picture "maze", shared by its producer and the tests that check it.
// Wall must be the top-left pixel and there are exactly two colours. The picture tiles (both
// sides even, so the wrap keeps the lattice of rooms and posts). Built as a spanning tree over a
// 4 x 4 torus of rooms plus two extra openings: 1-cell corridors, a few loops, no 2 x 2 block of
// floor or wall, no floor cells touching only at a corner.
#include <cstdint>
#include <string_view>

namespace assetgen::maze {

inline constexpr std::uint32_t WALL = 0xFF000000;
inline constexpr std::uint32_t FLOOR = 0xFFFFFFFF;
inline constexpr char WALL_CHAR = '#';
inline constexpr char FLOOR_CHAR = '.';

inline constexpr std::string_view ROWS[] = {
    "#####.#.",
    "#...#...",
    "###.####",
    "....#...",
    "###.#.##",
    "..#.#.#.",
    "#.#.#.#.",
    "#.....#.",
};

}  // namespace assetgen::maze
