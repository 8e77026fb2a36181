/*
 * Builds the hero-centred maze and keeps it solved while it scrolls. Each shift moves the wave one
 * cell, and update then reopens the edge ring, propagates and reruns the solver. A failed run
 * restarts from clear, which seeds the centre cell as floor before solving again.
 */
#include "models/ShiftingModel.h"

#include <stdexcept>
#include <string>

#include "platform/Log.h"

namespace torvane::vael::models {
namespace {

std::int32_t half() { return ShiftingModel::maze.N / 2; }

// With N = 2, half is 1, so a view of 3 gives 2 * (1 + 3 + 1) + 1 = 11 cells a side; the side is
// odd, so width / 2 = 5 is the middle cell.
std::int32_t sideFor(std::int32_t view) { return 2 * (half() + view + 1) + 1; }

}  // namespace

ShiftingModel::ShiftingModel(std::int32_t view)
    : OverlappingModel(std::string(maze.name), maze.N, sideFor(view), sideFor(view), maze.periodicInput,
                       maze.periodicOutput, maze.symmetry, 0),
      ringSize_(half() + 1) {
    // One colour would leave the hero's cell without a pattern (every solve fails, for ever);
    // a third colour would show cells that look open but cannot be walked on.
    if (palette().size() != 2) {
        throw std::runtime_error("Sample picture \"" + std::string(maze.name) +
                                 "\" must have exactly two colours, wall at the top-left and floor; it has " +
                                 std::to_string(palette().size()));
    }
}

void ShiftingModel::shiftLeft() {
    scrollWave(-1, 0);
    update();
}

void ShiftingModel::shiftRight() {
    scrollWave(1, 0);
    update();
}

void ShiftingModel::shiftUp() {
    scrollWave(0, -1);
    update();
}

void ShiftingModel::shiftDown() {
    scrollWave(0, 1);
    update();
}

void ShiftingModel::ring() {
    const std::int32_t w = width(), h = height();
    for (std::int32_t x = 0; x < w; ++x) {
        for (std::int32_t y = 0; y < h; ++y) {
            // With w = 11, N = 2 and ringSize_ = 2, this reopens x 0, 1 and 8 to 10: the right and
            // bottom lose N - 1 more cells than the left and top.
            if (x < ringSize_ || x > w - ringSize_ - N() || y < ringSize_ || y > h - ringSize_ - N()) {
                allowAll(x, y);
            }
        }
    }
}

void ShiftingModel::update() {
    ring();
    // Every cell is marked changed so the propagation that follows covers the whole grid, not just
    // the cells the scroll moved.
    setAllChanges();
    setWasObserved(false);
    propagateAll();
    bool solved = run();
    // Each failed run restarts from clear, which makes the whole grid anew, not only the ring.
    while (!solved) {
        platform::trace("failure");
        clear();
        solved = run();
    }
}

void ShiftingModel::clear() {
    OverlappingModel::clear();
    const std::int32_t cx = width() / 2;
    const std::int32_t cy = height() / 2;
    setChanges(cx, cy, true);
    // At the centre, only patterns whose first pixel is 1 (floor) stay allowed, so the hero's cell
    // is always floor.
    for (std::int32_t t = 0; t < T(); ++t) setWave(cx, cy, t, patterns()[static_cast<std::size_t>(t)][0] == 1);
    propagateAll();
}

}  // namespace torvane::vael::models
