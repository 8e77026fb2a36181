#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/Model.h"
#include "platform/PixelBuffer.h"

namespace torvane::vael::models {

// Learns every N x N block of a small sample picture (with up to eight rotations and
// reflections) and fills the grid so that each N x N window of the output is one of those
// blocks and overlapping windows agree. `getValues` gives the output as palette indices.
//
// The sample is an image asset fetched by id. Construction throws std::runtime_error, naming
// the asset, when the sample is missing or empty, and std::invalid_argument for settings it
// cannot work with (N < 1, symmetry outside 1..8, an output smaller than N x N, a non-periodic
// sample smaller than N x N, more colours than a 32-bit pattern key holds).
class OverlappingModel : public Model {
public:
    OverlappingModel(const std::string& name, std::int32_t N, std::int32_t width, std::int32_t height,
                     bool periodicInput, bool periodicOutput, std::int32_t symmetry, std::int32_t ground);

    // One sweep over the changed cells, in scan order; true if any pattern was removed.
    bool propagate() override;
    void buildObserved() override;
    void clear() override;
    // A position whose pattern would cross the right or bottom edge of a non-periodic output.
    bool onBoundary(std::int32_t x, std::int32_t y) override;

    // The output as palette indices, [row][column]: the same object on every call, rebuilt in
    // place after each new solution.
    virtual const std::vector<std::vector<std::int32_t>>& getValues();
    // Draws the solution, or during a solve the average colour of what is still possible, into
    // `bitmap` and returns it.
    virtual std::shared_ptr<platform::PixelBuffer> buildBmp();

    [[nodiscard]] std::int32_t N() const { return N_; }
    // Palette index of cell dx + dy * N of pattern t, [t][i].
    [[nodiscard]] const std::vector<std::vector<std::int32_t>>& patterns() const { return patterns_; }
    // The sample's colours as 0xRRGGBB in order of first appearance (row by row from the top).
    [[nodiscard]] const std::vector<std::uint32_t>& palette() const { return palette_; }
    [[nodiscard]] std::int32_t ground() const { return ground_; }
    [[nodiscard]] bool valuesReady() const { return valuesReady_; }
    [[nodiscard]] const std::shared_ptr<platform::PixelBuffer>& bitmap() const { return bitmap_; }
    // The patterns t2, ascending, that agree with pattern t when t2 is placed at the offset
    // (x - (N - 1), y - (N - 1)) from it.
    [[nodiscard]] const std::vector<std::int32_t>& propagator(std::int32_t x, std::int32_t y, std::int32_t t) const;

private:
    void buildPropagation();
    [[nodiscard]] std::int32_t valueAt(std::int32_t x, std::int32_t y) const;

    std::vector<std::vector<std::int32_t>> propagator_;  // [(x * (2N - 1) + y) * T + t]
    std::int32_t N_;
    std::vector<std::vector<std::int32_t>> patterns_;
    std::vector<std::uint32_t> palette_;
    std::int32_t ground_;
    std::vector<std::vector<std::int32_t>> values_;
    bool valuesReady_ = false;
    std::shared_ptr<platform::PixelBuffer> bitmap_;

    // The propagator as bit masks, for `propagate`. Offsets o = (dx + N - 1) * (2N - 1) + dy + N - 1
    // run dx outer, dy inner, as the sweep visits them.
    std::int32_t offsets_ = 0;
    std::vector<Word> support_;      // [(t * offsets + o) * words]: patterns at c + o that t allows at c
    std::vector<Word> fullSupport_;  // [o * words]: the same for a cell that allows everything
    std::vector<std::int32_t> neighbours_;  // [i * offsets + o]: the cell at i + o, -1 when skipped
    std::vector<Word> scratch_;             // [o * words]
};

}  // namespace torvane::vael::models
