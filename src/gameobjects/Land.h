#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace torvane::vael::gameobjects {

// The maze a run is played on, as the rules see it: a grid of 0 (wall) and 1 (floor) indexed
// [row][column] around the hero, scrolled one cell per step. The game's one is the scrolling
// terrain model; tests put small hand-drawn mazes in its place.
class Land {
public:
    using Grid = std::vector<std::vector<std::int32_t>>;

    virtual ~Land() = default;

    [[nodiscard]] virtual std::int32_t width() const = 0;
    [[nodiscard]] virtual std::int32_t height() const = 0;
    // Generates a whole new maze; false when it failed.
    virtual bool start() = 0;
    // The same grid object on every call, rewritten in place.
    virtual const Grid& getValues() = 0;
    // The content moves one cell that way (the hero stepped the other way); the new edge is made.
    virtual void shiftLeft() = 0;
    virtual void shiftRight() = 0;
    virtual void shiftUp() = 0;
    virtual void shiftDown() = 0;

    // The cell at column x, row y; cells outside the grid read as wall.
    static std::int32_t cellOf(const Grid& grid, std::int32_t x, std::int32_t y) {
        if (y < 0 || static_cast<std::size_t>(y) >= grid.size()) return 0;
        const auto& row = grid[static_cast<std::size_t>(y)];
        if (x < 0 || static_cast<std::size_t>(x) >= row.size()) return 0;
        return row[static_cast<std::size_t>(x)];
    }
};

}  // namespace torvane::vael::gameobjects
