#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "gameobjects/Land.h"

namespace rules_testing {

using torvane::vael::gameobjects::Land;

// An 11 x 11 window over a hand-drawn map ('#' wall, anything else floor). A shift moves the
// window, so the part in view scrolls unchanged and the edge shows the next part of the map.
// Cells beyond the map read as `outside`, or, with `outside` set to WRAP, the map repeats in
// every direction. `start` can be scripted with results and new maps.
class WindowLand : public Land {
public:
    struct Start {
        bool ok = true;
        std::vector<std::string> map;  // empty keeps the present map
        int originX = 0;
        int originY = 0;
    };

    static constexpr int WRAP = -1;

    explicit WindowLand(std::vector<std::string> map, int originX = 0, int originY = 0, int outside = 0)
        : map_(std::move(map)), ox_(originX), oy_(originY), outside_(outside) {
        values_.assign(11, std::vector<std::int32_t>(11, 0));
        refresh();
    }

    std::int32_t width() const override { return 11; }
    std::int32_t height() const override { return 11; }

    bool start() override {
        log.push_back("start");
        if (starts.empty()) return true;
        Start next = std::move(starts.front());
        starts.pop_front();
        if (!next.map.empty()) {
            map_ = std::move(next.map);
            ox_ = next.originX;
            oy_ = next.originY;
            refresh();
        }
        return next.ok;
    }
    const Grid& getValues() override { return values_; }
    void shiftLeft() override { shift("shiftLeft", 1, 0); }
    void shiftRight() override { shift("shiftRight", -1, 0); }
    void shiftUp() override { shift("shiftUp", 0, 1); }
    void shiftDown() override { shift("shiftDown", 0, -1); }

    std::deque<Start> starts;
    std::vector<std::string> log;

private:
    void shift(const char* name, int dx, int dy) {
        log.push_back(name);
        ox_ += dx;
        oy_ += dy;
        refresh();
    }
    void refresh() {
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 11; ++x)
                values_[y][x] = at(ox_ + x, oy_ + y);
        }
    }
    std::int32_t at(int x, int y) const {
        if (outside_ == WRAP && !map_.empty()) {
            int rows = static_cast<int>(map_.size());
            y = ((y % rows) + rows) % rows;
            int columns = static_cast<int>(map_[static_cast<std::size_t>(y)].size());
            x = ((x % columns) + columns) % columns;
        }
        if (y < 0 || y >= static_cast<int>(map_.size())) return outside_;
        const auto& row = map_[static_cast<std::size_t>(y)];
        if (x < 0 || x >= static_cast<int>(row.size())) return outside_;
        return row[static_cast<std::size_t>(x)] == '#' ? 0 : 1;
    }

    std::vector<std::string> map_;
    int ox_;
    int oy_;
    std::int32_t outside_;
    Grid values_;
};

// Eleven rows of eleven floor cells.
inline std::vector<std::string> openField() {
    return std::vector<std::string>(11, std::string(11, '.'));
}

}  // namespace rules_testing
