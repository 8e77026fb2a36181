/*
 * Builds the overlapping model from a sample image. The constructor maps pixels to palette indices
 * and collects every N x N block, with its chosen rotations and mirrors, as patterns weighted by
 * how often they occur. It then precomputes, for each of the (2N - 1)^2 offsets, which pattern
 * pairs agree and which cell lies at that offset. `propagate` uses those tables as bit masks to
 * narrow the neighbours of each changed cell, and `clear` can pin a ground pattern to the bottom
 * row before propagating. `getValues` and `buildBmp` turn the last observation, or the live wave,
 * back into palette indices or colours; the constructor must call setWeights before
 * buildPropagation, which reads T() and words() to lay out every table.
 */
#include "models/OverlappingModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/Assets.h"
#include "platform/Numbers.h"

namespace torvane::vael::models {
namespace {

using Pattern = std::vector<std::int32_t>;

// The pattern read as a number in base C, its first cell the most significant digit.
std::int32_t patternKey(const Pattern& p, std::int32_t C) {
    // int64 keeps the running sum and power from overflowing before the final cast; the
    // constructor rejects C^(N*N) of 2^31 or more, so every key fits in int32. Example with C = 3:
    // {1, 0, 2, 1} gives 1*27 + 0*9 + 2*3 + 1 = 34.
    std::int64_t key = 0;
    std::int64_t power = 1;
    for (std::size_t i = 0; i < p.size(); ++i) {
        key += p[p.size() - 1 - i] * power;
        power *= C;
    }
    return static_cast<std::int32_t>(key);
}

// Inverse of patternKey: W is C^cells, and each step divides the power by C and takes the next
// base-C digit, most significant first. Example: key 34, C = 3, W = 81, 4 cells: powers 27, 9, 3,
// 1 give digits 1, 0, 2, 1 with residues 7, 7, 1, 0.
Pattern keyToPattern(std::int32_t key, std::int32_t C, std::int32_t W, std::int32_t cells) {
    Pattern result(static_cast<std::size_t>(cells));
    std::int32_t residue = key;
    std::int32_t power = W;
    for (std::int32_t i = 0; i < cells; ++i) {
        power = platform::toInt32(static_cast<double>(power) / C);
        std::int32_t count = residue / power;
        residue -= count * power;
        result[static_cast<std::size_t>(i)] = count;
    }
    return result;
}

// p2 placed dx columns right and dy rows down of p1 agrees with p1 wherever they overlap.
bool overlapAgrees(const Pattern& p1, const Pattern& p2, std::int32_t dx, std::int32_t dy, std::int32_t N) {
    // The overlap covers p1's columns max(dx, 0) to N + min(dx, 0) - 1, and the same for rows;
    // with N = 3 and dx = 1, p1 columns 1 and 2 are compared with p2 columns 0 and 1.
    const std::int32_t xmin = std::max(dx, 0), xmax = N + std::min(dx, 0);
    const std::int32_t ymin = std::max(dy, 0), ymax = N + std::min(dy, 0);
    for (std::int32_t y = ymin; y < ymax; ++y) {
        for (std::int32_t x = xmin; x < xmax; ++x) {
            if (p1[static_cast<std::size_t>(x + N * y)] != p2[static_cast<std::size_t>(x - dx + N * (y - dy))]) {
                return false;
            }
        }
    }
    return true;
}

// A quarter turn: output cell (x, y) takes input cell (N - 1 - y, x).
Pattern rotate(const Pattern& p, std::int32_t N) {
    Pattern r(p.size());
    for (std::int32_t y = 0; y < N; ++y) {
        for (std::int32_t x = 0; x < N; ++x) r[static_cast<std::size_t>(x + y * N)] = p[static_cast<std::size_t>(N - 1 - y + x * N)];
    }
    return r;
}

// A left-right mirror: output cell (x, y) takes input cell (N - 1 - x, y).
Pattern reflect(const Pattern& p, std::int32_t N) {
    Pattern r(p.size());
    for (std::int32_t y = 0; y < N; ++y) {
        for (std::int32_t x = 0; x < N; ++x) r[static_cast<std::size_t>(x + y * N)] = p[static_cast<std::size_t>(N - 1 - x + y * N)];
    }
    return r;
}

// Wraps the asset id in double quotes for the error messages.
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

OverlappingModel::OverlappingModel(const std::string& name, std::int32_t N, std::int32_t width,
                                   std::int32_t height, bool periodicInput, bool periodicOutput,
                                   std::int32_t symmetry, std::int32_t ground)
    : Model(width, height), N_(N), ground_(ground) {
    if (N < 1) throw std::invalid_argument("Sample picture " + quoted(name) + ": pattern size below 1");
    if (symmetry < 1 || symmetry > 8) {
        throw std::invalid_argument("Sample picture " + quoted(name) + ": symmetry must be 1 to 8");
    }
    // Width and height of at least N also let buildPropagation and buildBmp reach any cell within
    // N - 1 with a single wrap.
    if (width < N || height < N) {
        throw std::invalid_argument("Sample picture " + quoted(name) + ": output smaller than one pattern");
    }
    bitmap_ = std::make_shared<platform::PixelBuffer>(width, height);
    values_.assign(static_cast<std::size_t>(height), std::vector<std::int32_t>(static_cast<std::size_t>(width), 0));
    setPeriodic(periodicOutput);

    std::shared_ptr<platform::PixelBuffer> image = platform::Assets::getPixelBuffer(name);
    if (!image || image->width() <= 0 || image->height() <= 0) {
        throw std::runtime_error("Sample picture " + quoted(name) + " is missing or empty");
    }
    const std::int32_t SMX = image->width();
    const std::int32_t SMY = image->height();
    if (!periodicInput && (SMX < N || SMY < N)) {
        throw std::invalid_argument("Sample picture " + quoted(name) + " is smaller than one pattern");
    }

    std::vector<std::int32_t> sample(static_cast<std::size_t>(SMX) * static_cast<std::size_t>(SMY));
    for (std::int32_t y = 0; y < SMY; ++y) {
        for (std::int32_t x = 0; x < SMX; ++x) {
            const std::uint32_t colour = image->getPixel(x, y);
            // Palette indices follow first appearance in a row-by-row scan, found by a linear
            // search per pixel.
            auto found = std::find(palette_.begin(), palette_.end(), colour);
            if (found == palette_.end()) {
                palette_.push_back(colour);
                found = palette_.end() - 1;
            }
            sample[static_cast<std::size_t>(x + y * SMX)] = static_cast<std::int32_t>(found - palette_.begin());
        }
    }

    const auto C = static_cast<std::int32_t>(palette_.size());
    // Computed in double so a large count can be compared with 2^31 before any integer conversion;
    // C = 2 and N = 3 give 512 possible keys.
    const double keys = std::pow(static_cast<double>(C), static_cast<double>(N) * N);
    if (keys >= 2147483648.0) {
        throw std::invalid_argument("Sample picture " + quoted(name) + " has too many colours for its pattern size");
    }
    const std::int32_t W = platform::toInt32(keys);

    std::map<std::int32_t, std::int32_t> counts;
    std::vector<std::int32_t> order;
    // A periodic sample takes a block at every pixel, reading across its edges by modulo;
    // otherwise only where the whole block fits. A 5 x 5 sample with N = 3 gives positions 0..4
    // periodic, 0..2 otherwise.
    const std::int32_t ymax = periodicInput ? SMY - 1 : SMY - N;
    const std::int32_t xmax = periodicInput ? SMX - 1 : SMX - N;
    const auto cells = static_cast<std::size_t>(N) * static_cast<std::size_t>(N);
    std::vector<Pattern> ps(8, Pattern(cells));
    for (std::int32_t y = 0; y <= ymax; ++y) {
        for (std::int32_t x = 0; x <= xmax; ++x) {
            for (std::int32_t dy = 0; dy < N; ++dy) {
                for (std::int32_t dx = 0; dx < N; ++dx) {
                    ps[0][static_cast<std::size_t>(dx + dy * N)] =
                        sample[static_cast<std::size_t>((x + dx) % SMX + ((y + dy) % SMY) * SMX)];
                }
            }
            // The eight variants alternate a block and its mirror, each pair a quarter turn beyond
            // the last; `symmetry` keeps the first k, so 1 is the block alone and 2 adds its
            // mirror.
            ps[1] = reflect(ps[0], N);
            ps[2] = rotate(ps[0], N);
            ps[3] = reflect(ps[2], N);
            ps[4] = rotate(ps[2], N);
            ps[5] = reflect(ps[4], N);
            ps[6] = rotate(ps[4], N);
            ps[7] = reflect(ps[6], N);
            for (std::int32_t k = 0; k < symmetry; ++k) {
                const std::int32_t key = patternKey(ps[static_cast<std::size_t>(k)], C);
                // Each kept variant adds one to its key's count, so a block whose variants
                // coincide counts several times; `order` records keys by first appearance, and
                // that order gives the pattern indices.
                auto [it, added] = counts.try_emplace(key, 0);
                ++it->second;
                if (added) order.push_back(key);
            }
        }
    }
    const auto T = static_cast<std::int32_t>(order.size());
    if (T == 0) throw std::runtime_error("Sample picture " + quoted(name) + " is missing or empty");

    // Maps ground into 0..T-1, negatives counting from the end: ground -1 with T = 5 gives 4. A
    // ground equal to a multiple of T becomes 0, which `clear` treats as no ground.
    ground_ = ((ground_ % T) + T) % T;
    std::vector<double> weights;
    weights.reserve(order.size());
    for (std::int32_t key : order) {
        patterns_.push_back(keyToPattern(key, C, W, N * N));
        weights.push_back(static_cast<double>(counts[key]));
    }
    setWeights(std::move(weights));
    buildPropagation();
}

void OverlappingModel::buildPropagation() {
    const std::int32_t N = N_;
    const std::int32_t T = this->T();
    // Offsets run from -(N - 1) to N - 1 each way, stored as dx + N - 1; N = 2 gives side 3 and 9
    // offsets. Every pattern pair is compared at each offset.
    const std::int32_t side = 2 * N - 1;
    offsets_ = side * side;
    propagator_.assign(static_cast<std::size_t>(offsets_) * static_cast<std::size_t>(T), {});
    for (std::int32_t x = 0; x < side; ++x) {
        for (std::int32_t y = 0; y < side; ++y) {
            for (std::int32_t t = 0; t < T; ++t) {
                auto& list = propagator_[static_cast<std::size_t>((x * side + y) * T + t)];
                for (std::int32_t t2 = 0; t2 < T; ++t2) {
                    if (overlapAgrees(patterns_[static_cast<std::size_t>(t)], patterns_[static_cast<std::size_t>(t2)],
                                      x - (N - 1), y - (N - 1), N)) {
                        list.push_back(t2);
                    }
                }
            }
        }
    }

    // A sweep from cell c keeps pattern t2 at c + (dx, dy) when some pattern allowed at c is in
    // propagator[N - 1 - dx][N - 1 - dy][t2]; turned around, each t at c allows a set of t2.
    const auto W = static_cast<std::size_t>(words());
    support_.assign(static_cast<std::size_t>(T) * static_cast<std::size_t>(offsets_) * W, Word{0});
    fullSupport_.assign(static_cast<std::size_t>(offsets_) * W, Word{0});
    scratch_.assign(static_cast<std::size_t>(offsets_) * W, Word{0});
    for (std::int32_t dx = 1 - N; dx < N; ++dx) {
        for (std::int32_t dy = 1 - N; dy < N; ++dy) {
            // o indexes offset (dx, dy) and p the opposite offset (-dx, -dy); with N = 2, (1, 0)
            // gives o = 7 and p = 1. Each t listed under p for t2 agrees with t2 at (-dx, -dy), so
            // t2 agrees at (dx, dy) from t and joins t's support at o.
            const std::int32_t o = (dx + N - 1) * side + dy + N - 1;
            const std::int32_t p = (N - 1 - dx) * side + (N - 1 - dy);
            for (std::int32_t t2 = 0; t2 < T; ++t2) {
                for (std::int32_t t : propagator_[static_cast<std::size_t>(p * T + t2)]) {
                    const auto at = (static_cast<std::size_t>(t) * static_cast<std::size_t>(offsets_) +
                                     static_cast<std::size_t>(o)) * W + static_cast<std::size_t>(t2 >> 6);
                    support_[at] |= Word{1} << (t2 & 63);
                    // fullSupport_ collects the union over every t, which is exactly what a cell
                    // allowing all patterns supports.
                    fullSupport_[static_cast<std::size_t>(o) * W + static_cast<std::size_t>(t2 >> 6)] |= Word{1} << (t2 & 63);
                }
            }
        }
    }

    const std::int32_t w = width(), h = height();
    // -1 stays for offsets a non-periodic output skips, and propagate passes over those.
    neighbours_.assign(static_cast<std::size_t>(cellCount()) * static_cast<std::size_t>(offsets_), -1);
    for (std::int32_t x1 = 0; x1 < w; ++x1) {
        for (std::int32_t y1 = 0; y1 < h; ++y1) {
            for (std::int32_t dx = 1 - N; dx < N; ++dx) {
                for (std::int32_t dy = 1 - N; dy < N; ++dy) {
                    // One wrap either way, also for a non-periodic output: cells that wrap that
                    // way are never observed and always allow everything when they get there.
                    std::int32_t x2 = x1 + dx;
                    // One add or subtract suffices because |dx| is at most N - 1, below width, as
                    // the constructor requires width of at least N.
                    if (x2 < 0) {
                        x2 += w;
                    } else if (x2 >= w) {
                        x2 -= w;
                    }
                    std::int32_t y2 = y1 + dy;
                    if (y2 < 0) {
                        y2 += h;
                    } else if (y2 >= h) {
                        y2 -= h;
                    }
                    // Neighbours whose pattern would cross the right or bottom edge stay -1; this
                    // is the same test as onBoundary.
                    if (!periodic() && (x2 + N > w || y2 + N > h)) continue;
                    const std::int32_t o = (dx + N - 1) * side + dy + N - 1;
                    neighbours_[static_cast<std::size_t>(cellIndex(x1, y1) * offsets_ + o)] = cellIndex(x2, y2);
                }
            }
        }
    }
}

const std::vector<std::int32_t>& OverlappingModel::propagator(std::int32_t x, std::int32_t y, std::int32_t t) const {
    const std::int32_t side = 2 * N_ - 1;
    // Any coordinate outside 0..2N-2 or pattern outside 0..T-1 throws std::out_of_range rather
    // than reading past the table.
    if (x < 0 || y < 0 || x >= side || y >= side || t < 0 || t >= T()) {
        throw std::out_of_range("OverlappingModel: no propagator entry");
    }
    return propagator_[static_cast<std::size_t>((x * side + y) * T() + t)];
}

bool OverlappingModel::propagate() {
    const auto W = static_cast<std::size_t>(words());
    const std::int32_t T = this->T();
    // Valid bits of the last word: T = 70 gives 70 % 64 = 6 and mask 0x3F; a multiple of 64 fills
    // the whole word.
    const Word lastMask = T % 64 == 0 ? ~Word{0} : (Word{1} << (T % 64)) - 1;
    bool result = false;
    // Cells flagged during the sweep are handled in it when they come later in the scan.
    for (std::int32_t i = nextChanged(0); i >= 0; i = nextChanged(i + 1)) {
        // The flag is cleared first; offset (0, 0) maps i onto itself but only allows what i
        // already holds, so it never re-flags i.
        unmarkChanged(i);
        const Word* w1 = cellWave(i);

        bool full = W > 0;
        // A cell allowing every pattern uses fullSupport_ directly, skipping the per-pattern
        // union.
        for (std::size_t k = 0; k < W && full; ++k) full = w1[k] == (k + 1 == W ? lastMask : ~Word{0});
        const Word* support = fullSupport_.data();
        if (!full) {
            std::fill(scratch_.begin(), scratch_.end(), Word{0});
            for (std::size_t k = 0; k < W; ++k) {
                // bits &= bits - 1 clears the lowest set bit, so each allowed t is visited once,
                // in ascending order; its support rows for all offsets are ORed into scratch_.
                for (Word bits = w1[k]; bits != 0; bits &= bits - 1) {
                    const auto t = k * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                    const Word* from = support_.data() + t * static_cast<std::size_t>(offsets_) * W;
                    const std::size_t n = static_cast<std::size_t>(offsets_) * W;
                    for (std::size_t j = 0; j < n; ++j) scratch_[j] |= from[j];
                }
            }
            support = scratch_.data();
        }

        const std::int32_t* around = neighbours_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(offsets_);
        for (std::int32_t o = 0; o < offsets_; ++o) {
            const std::int32_t c2 = around[o];
            if (c2 < 0) continue;
            // A cell with no pattern left yields an all-zero scratch_, so every neighbour it
            // reaches is emptied too.
            if (restrictCell(c2, support + static_cast<std::size_t>(o) * W)) {
                // Flags set on cells before i wait for the next call; propagateAll repeats until a
                // sweep removes nothing.
                markChanged(c2);
                result = true;
            }
        }
    }
    return result;
}

void OverlappingModel::buildObserved() {
    Model::buildObserved();
    // A new observation makes the cached values out of date; getValues rebuilds them on its next
    // call.
    valuesReady_ = false;
}

void OverlappingModel::clear() {
    Model::clear();
    // A ground_ of 0 means no ground, leaving the plain cleared wave.
    if (ground_ == 0) return;
    const std::int32_t w = width(), h = height();
    for (std::int32_t x = 0; x < w; ++x) {
        for (std::int32_t t = 0; t < T(); ++t) {
            // The bottom row keeps only the ground pattern and every other row loses it; every
            // cell is flagged so the propagation that follows spreads both constraints over the
            // grid.
            if (t != ground_) setWave(x, h - 1, t, false);
        }
        setChanges(x, h - 1, true);
        for (std::int32_t y = 0; y < h - 1; ++y) {
            setWave(x, y, ground_, false);
            setChanges(x, y, true);
        }
    }
    propagateAll();
}

bool OverlappingModel::onBoundary(std::int32_t x, std::int32_t y) {
    // Example: width 10 and N = 3 give boundary columns 8 and 9, whose patterns would need columns
    // 10 or 11.
    return !periodic() && (x + N_ > width() || y + N_ > height());
}

std::int32_t OverlappingModel::valueAt(std::int32_t x, std::int32_t y) const {
    // Cells in the last N - 1 rows or columns read from the pattern anchored N - 1 earlier, at its
    // far cell, so every anchor lies in 0..width-N. Width 10, N = 3: x = 9 uses anchor 7 column 2,
    // x = 8 anchor 6 column 2, x = 7 anchor 7 column 0.
    const std::int32_t dy = y > height() - N_ ? N_ - 1 : 0;
    const std::int32_t dx = x > width() - N_ ? N_ - 1 : 0;
    return patterns_[static_cast<std::size_t>(observed(x - dx, y - dy))][static_cast<std::size_t>(dx + dy * N_)];
}

const std::vector<std::vector<std::int32_t>>& OverlappingModel::getValues() {
    // values_ is refilled only when stale; since the same object is returned each time, a caller
    // keeping the reference sees the next rebuild.
    if (!valuesReady_) {
        const std::int32_t w = width(), h = height();
        for (std::int32_t y = 0; y < h; ++y) {
            auto& row = values_[static_cast<std::size_t>(y)];
            for (std::int32_t x = 0; x < w; ++x) row[static_cast<std::size_t>(x)] = valueAt(x, y);
        }
        valuesReady_ = true;
    }
    return values_;
}

std::shared_ptr<platform::PixelBuffer> OverlappingModel::buildBmp() {
    // What a pixel shows when nothing at all is possible there.
    constexpr std::uint32_t NOTHING_POSSIBLE = 0x000000;
    const std::int32_t w = width(), h = height();
    bitmap_->lock();
    if (wasObserved()) {
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                // After an observation every pixel takes the palette colour of its observed value.
                bitmap_->setPixel(x, y, palette_[static_cast<std::size_t>(valueAt(x, y))]);
            }
        }
    } else {
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                std::int32_t contributors = 0;
                std::int64_t r = 0, g = 0, b = 0;
                // Each of the N x N anchors whose pattern covers (x, y) adds every pattern still
                // allowed there, with that pattern's colour at the pixel's place inside it;
                // anchors left of or above the edge wrap once, and boundary anchors are skipped.
                for (std::int32_t dy = 0; dy < N_; ++dy) {
                    for (std::int32_t dx = 0; dx < N_; ++dx) {
                        std::int32_t sx = x - dx;
                        if (sx < 0) sx += w;
                        std::int32_t sy = y - dy;
                        if (sy < 0) sy += h;
                        if (onBoundary(sx, sy)) continue;
                        for (std::int32_t t = 0; t < T(); ++t) {
                            if (!wave(sx, sy, t)) continue;
                            ++contributors;
                            const std::uint32_t colour = palette_[static_cast<std::size_t>(
                                patterns_[static_cast<std::size_t>(t)][static_cast<std::size_t>(dx + dy * N_)])];
                            // Channels are taken from 0xRRGGBB and summed as 64-bit integers, so
                            // many contributors cannot overflow.
                            r += (colour >> 16) & 0xFF;
                            g += (colour >> 8) & 0xFF;
                            b += colour & 0xFF;
                        }
                    }
                }
                std::uint32_t colour = NOTHING_POSSIBLE;
                // The per-channel averages are recombined as 0xRRGGBB; a pixel with no contributor
                // keeps NOTHING_POSSIBLE.
                if (contributors > 0) {
                    const auto n = static_cast<double>(contributors);
                    const auto channel = [n](std::int64_t sum) {
                        return static_cast<std::uint32_t>(platform::toInt32(static_cast<double>(sum) / n));
                    };
                    colour = channel(r) * 65536 + channel(g) * 256 + channel(b);
                }
                bitmap_->setPixel(x, y, colour);
            }
        }
    }
    bitmap_->unlock();
    // The same buffer is returned on each call and overwritten by the next.
    return bitmap_;
}

}  // namespace torvane::vael::models
