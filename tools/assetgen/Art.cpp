/*
 * Pixel helpers for the generated pictures: colour packing and blending, clipped fills, crops,
 * outlines, tileable value noise and a mist-spiral alpha. Colours are 0xAARRGGBB words, and
 * smoothstep and clamp01 shape the spiral's falloff.
 */
#include "Art.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

std::uint32_t withAlpha(std::uint32_t rgb, double alpha) {
    // Alpha is clamped and rounded to a byte, so 0.6 gives 153.
    auto a = static_cast<std::uint32_t>(std::lround(clamp01(alpha) * 255.0));
    return (a << 24) | (rgb & 0xFFFFFFu);
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    // Blends only the three colour bytes and forces alpha to 255; halfway from 0 to 255 gives
    // 127.5, rounded to 128.
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double x) {
    // With edge0 above edge1 it falls from 1 to 0 instead, which the spiral fade relies on.
    double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

void fillRect(Image& img, int x, int y, int w, int h, std::uint32_t argb) {
    for (int yy = std::max(0, y); yy < std::min(img.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(img.width, x + w); ++xx)
            img.at(xx, yy) = argb;
}

Image crop(const Image& img, int x, int y, int w, int h) {
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            out.at(xx, yy) = img.at(x + xx, y + yy);
    return out;
}

void outline(Image& img, std::uint32_t argb, bool diagonals) {
    // Neighbours are read from this copy, so pixels painted in this pass never spread the outline
    // further; off-picture neighbours count as empty.
    Image src = img;
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < src.width && y < src.height && alphaOf(src.at(x, y)) != 0;
    };
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (solid(x, y)) continue;
            bool touch = solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1);
            if (diagonals)
                touch = touch || solid(x - 1, y - 1) || solid(x + 1, y - 1) || solid(x - 1, y + 1) ||
                        solid(x + 1, y + 1);
            if (touch) img.at(x, y) = argb;
        }
    }
}

PeriodicNoise::PeriodicNoise(std::uint64_t seed, int period, int cells)
    : period_(period), cells_(cells), lattice_(static_cast<std::size_t>(cells * cells)) {
    Rng rng(seed);
    for (auto& v : lattice_)
        v = rng.next();
}

double PeriodicNoise::at(double x, double y) const {
    double fx = x / period_ * cells_, fy = y / period_ * cells_;
    double x0 = std::floor(fx), y0 = std::floor(fy);
    double tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto lat = [&](double gx, double gy) {
        // Cell indices wrap modulo cells, so with period 128 and 16 cells, x = 136 gives fx = 17,
        // wrapping to cell 1 exactly like x = 8.
        int ix = ((static_cast<int>(gx) % cells_) + cells_) % cells_;
        int iy = ((static_cast<int>(gy) % cells_) + cells_) % cells_;
        return lattice_[static_cast<std::size_t>(iy * cells_ + ix)];
    };
    double a = lat(x0, y0), b = lat(x0 + 1, y0), c = lat(x0, y0 + 1), d = lat(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double spiralAlpha(int size, int x, int y, double twist) {
    double half = size * 0.5;
    double dx = x + 0.5 - half, dy = y + 0.5 - half;
    double rho = std::sqrt(dx * dx + dy * dy);
    double outer = half - 0.5;
    // Everything at or beyond half a pixel inside the edge is clear; with size 16 the corner pixel
    // sits at rho of about 10.6 against an outer radius of 7.5.
    if (rho >= outer) return 0.0;
    double theta = std::atan2(dy, dx);
    double arms = std::pow((1.0 + std::cos(2.0 * theta - twist * rho)) * 0.5, 2.0);
    double fade = smoothstep(outer, outer * 0.3, rho);
    double core = 1.0 - smoothstep(0.0, outer * 0.35, rho) * 0.55;
    return clamp01(arms * fade * 0.85 + 0.25 * fade * core);
}

}  // namespace assetgen::art
