#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gameobjects/Land.h"

namespace visuals_testing {

using torvane::vael::gameobjects::Land;

// A maze that stays as drawn: rows of '#' (wall) and anything else (floor). Its size is given
// apart from the rows, so a grid may be drawn with short or missing rows.
class GridLand : public Land {
public:
    GridLand(std::int32_t width, std::int32_t height, const std::vector<std::string>& rows)
        : width_(width), height_(height) {
        draw(rows);
    }

    // Rewrites the grid in place, as the game's maze does after a step.
    void draw(const std::vector<std::string>& rows) {
        grid_.clear();
        for (const std::string& row : rows) {
            std::vector<std::int32_t>& cells = grid_.emplace_back();
            for (char c : row)
                cells.push_back(c == '#' ? 0 : 1);
        }
    }

    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    bool start() override { return true; }
    const Grid& getValues() override { return grid_; }
    void shiftLeft() override {}
    void shiftRight() override {}
    void shiftUp() override {}
    void shiftDown() override {}

private:
    std::int32_t width_;
    std::int32_t height_;
    Grid grid_;
};

}  // namespace visuals_testing
