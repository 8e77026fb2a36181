#pragma once

#include <cstdint>

#include "Generator.h"

// Small drawing helpers shared by the producers.
namespace assetgen::art {

constexpr std::uint32_t opaque(std::uint32_t rgb) {
    return 0xFF000000u | rgb;
}
constexpr std::uint32_t alphaOf(std::uint32_t argb) {
    return argb >> 24;
}
std::uint32_t withAlpha(std::uint32_t rgb, double alpha);
// Blends two opaque colours channel by channel; t = 0 gives a.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);

double clamp01(double v);
double smoothstep(double edge0, double edge1, double x);

void fillRect(Image& img, int x, int y, int w, int h, std::uint32_t argb);
Image crop(const Image& img, int x, int y, int w, int h);
// Paints `argb` on every transparent pixel that touches an opaque one (4-neighbourhood, or 8
// with diagonals).
void outline(Image& img, std::uint32_t argb, bool diagonals = false);

// Smooth value noise in [0, 1] that repeats every `period` pixels on both axes.
class PeriodicNoise {
public:
    PeriodicNoise(std::uint64_t seed, int period, int cells);
    [[nodiscard]] double at(double x, double y) const;

private:
    int period_;
    int cells_;
    std::vector<double> lattice_;
};

// Alpha in [0, 1] of a two-armed mist spiral on a square picture of side `size`; zero in the
// corners so a rotated copy never shows its box.
double spiralAlpha(int size, int x, int y, double twist);

}  // namespace assetgen::art
