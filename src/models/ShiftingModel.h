#pragma once

#include <cstdint>
#include <string_view>

#include "models/OverlappingModel.h"

namespace torvane::vael::models {

// The game's maze: a square overlapping model learnt from the sample "maze" and centred on the
// hero. A step scrolls the maze one cell the other way; the solved inside is kept, the ring of
// cells along the edges is reopened and solved again, so the hero's 7 x 7 view stays as it was.
//
// Construction throws std::runtime_error naming the asset unless the sample has exactly two
// colours: the top-left colour is wall (0), the other floor (1).
class ShiftingModel : public OverlappingModel {
public:
    struct Settings {
        std::string_view name;
        std::int32_t N;
        bool periodicInput;
        bool periodicOutput;
        std::int32_t symmetry;
    };
    static constexpr Settings maze{"maze", 2, true, false, 8};

    // `view`: how many cells the hero sees on each side (3 in the game, giving 11 x 11 cells).
    explicit ShiftingModel(std::int32_t view);

    // The maze moves one column left (the hero stepped right), then the ring is solved again.
    virtual void shiftLeft();
    virtual void shiftRight();
    // The maze moves one row up (the hero stepped down).
    virtual void shiftUp();
    virtual void shiftDown();
    // Allows every pattern again along the edges.
    virtual void ring();
    // Solves the reopened ring; a failed attempt writes "failure" and the whole grid is made
    // anew. Returns only once the grid is solved.
    virtual void update();
    // The base clear, then the hero's cell is floor.
    void clear() override;

    // Cells reopened from the top and left edges (N - 1 more from the right and bottom).
    [[nodiscard]] std::int32_t ringSize() const { return ringSize_; }

private:
    std::int32_t ringSize_;
};

}  // namespace torvane::vael::models
