/*
 * Builds a grid of values by narrowing, for each cell, a set of still-possible N x N patterns
 * taken from a sample picture. `start` computes log weights, resets the sets and calls `run`,
 * which alternates `observe` (fix one cell to one pattern) with `propagateAll` (remove patterns
 * that no longer overlap their neighbours consistently) until every cell is fixed or one has none
 * left. `buildObserved` and `getValues` then turn the fixed patterns into one value per cell.
 * `ShiftingModel` keeps an already-solved grid, rolls it by one row or column, reopens its border
 * and solves again.
 */
#include "models/LiteralMaze.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/Assets.h"
#include "platform/Random.h"

namespace literal {

Model::Model(int width_, int height_)
    : wave(width_, std::vector<std::vector<bool>>(height_)),
      changes(width_, std::vector<bool>(height_, false)),
      observed(width_, std::vector<int>(height_, 0)),
      width(width_),
      height(height_) {}

void Model::propagateAll() {
    while (propagate()) {
    }
}

// Picks the open cell with the lowest weighted entropy. A cell with a single pattern has entropy 0
// and is never picked, so the grid is done when no cell is picked.
Result Model::observe() {
    double min = 1000.0;
    int argminx = -1, argminy = -1;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (onBoundary(x, y)) continue;
            int amount = 0;
            double sum = 0;
            for (int t = 0; t < T; ++t) {
                if (wave[x][y][t]) {
                    amount += 1;
                    sum += stationary[t];
                }
            }
            // A cell with no pattern left cannot be completed; the run fails here, and the rest of
            // the scan is skipped.
            if (sum == 0) return Result::FAILURE;
            double entropy;
            if (amount == 1) {
                entropy = 0;
            } else if (amount == T) {
                entropy = logT;
            } else {
                double mainSum = 0;
                double logSum = std::log(sum);
                for (int t = 0; t < T; ++t) {
                    if (wave[x][y][t]) mainSum += stationary[t] * logProb[t];
                }
                entropy = logSum - mainSum / sum;
            }
            // Tiny random noise breaks ties between equal entropies, so the choice among them
            // follows the seeded random source.
            double noise = 1e-6 * platform::random();
            if (entropy > 0 && entropy + noise < min) {
                min = entropy + noise;
                argminx = x;
                argminy = y;
            }
        }
    }
    if (argminx == -1 && argminy == -1) {
        wasObserved = true;
        buildObserved();
        return Result::SUCCESS;
    }
    std::vector<double> distribution(T);
    for (int t = 0; t < T; ++t) distribution[t] = wave[argminx][argminy][t] ? stationary[t] : 0;
    std::vector<double> cumulative(T);
    double running = 0;
    for (int t = 0; t < T; ++t) {
        running += distribution[t];
        cumulative[t] = running;
    }
    // Weighted pick: with open weights {3, 0, 5} the cumulative list is {3, 3, 8}; r = 4 skips t =
    // 0 and t = 1 and chooses t = 2.
    double r = platform::random() * cumulative[T - 1];
    int chosen = -1;
    for (int t = 0; t < T; ++t) {
        if (wave[argminx][argminy][t] && cumulative[t] >= r) {
            chosen = t;
            break;
        }
    }
    // The cell keeps only the chosen pattern and is marked changed, so the next propagate starts
    // from it.
    for (int t = 0; t < T; ++t) wave[argminx][argminy][t] = (t == chosen);
    changes[argminx][argminy] = true;
    return Result::IN_PROGRESS;
}

void Model::computeLogs() {
    logT = std::log(T);
    logProb.assign(T, 0);
    for (int t = 0; t < T; ++t) logProb[t] = std::log(stationary[t]);
}

bool Model::start() {
    computeLogs();
    clear();
    return run();
}

bool Model::run() {
    for (;;) {
        Result result = observe();
        if (result != Result::IN_PROGRESS) return result == Result::SUCCESS;
        propagateAll();
    }
}

void Model::buildObserved() {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            for (int t = 0; t < T; ++t) {
                if (wave[x][y][t]) {
                    observed[x][y] = t;
                    break;
                }
            }
        }
    }
}

void Model::clear() {
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Cell lists are sized lazily here because T is known only after a subclass has
            // counted its patterns.
            if (static_cast<int>(wave[x][y].size()) < T) wave[x][y].resize(T);
            for (int t = 0; t < T; ++t) wave[x][y][t] = true;
            changes[x][y] = false;
        }
    }
}

namespace {

using Pattern = std::vector<int>;

// Turns an N x N pattern a quarter turn: for N = 2, {a, b, c, d} (rows "a b", "c d") becomes {b,
// d, a, c}.
Pattern rotate(const Pattern& p, int N) {
    Pattern r(N * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) r[x + y * N] = p[N - 1 - y + x * N];
    return r;
}

// Mirrors each row: {a, b, c, d} becomes {b, a, d, c}.
Pattern reflect(const Pattern& p, int N) {
    Pattern r(N * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) r[x + y * N] = p[N - 1 - x + y * N];
    return r;
}

// True when p2, laid at offset (dx, dy) over p1, matches p1 on every cell they share. With N = 2
// and dx = 1, column 1 of p1 is compared with column 0 of p2.
bool agrees(const Pattern& p1, const Pattern& p2, int dx, int dy, int N) {
    int xmin = dx < 0 ? 0 : dx, xmax = dx < 0 ? dx + N : N;
    int ymin = dy < 0 ? 0 : dy, ymax = dy < 0 ? dy + N : N;
    for (int y = ymin; y < ymax; ++y)
        for (int x = xmin; x < xmax; ++x)
            if (p1[x + N * y] != p2[x - dx + N * (y - dy)]) return false;
    return true;
}

}  // namespace

OverlappingModel::OverlappingModel(const std::string& name, int N_, int width_, int height_, bool periodicInput,
                                   bool periodicOutput, int symmetry, int ground_)
    : Model(width_, height_), N(N_), ground(ground_) {
    values.assign(height, std::vector<int>(width, 0));
    periodic = periodicOutput;
    auto image = platform::Assets::getPixelBuffer(name);
    if (!image) throw std::runtime_error("no sample");
    int SMX = image->width(), SMY = image->height();
    std::vector<std::vector<int>> sample(SMX, std::vector<int>(SMY));
    for (int y = 0; y < SMY; ++y) {
        for (int x = 0; x < SMX; ++x) {
            // Alpha is masked off. Each new colour gets the next palette index, so indices follow
            // first appearance in a row-by-row scan of the sample.
            std::uint32_t colour = image->getPixel32(x, y) & 0xFFFFFF;
            int i = 0;
            for (auto c : palette) {
                if (c == colour) break;
                ++i;
            }
            if (i == static_cast<int>(palette.size())) palette.push_back(colour);
            sample[x][y] = i;
        }
    }
    int C = static_cast<int>(palette.size());
    int W = static_cast<int>(std::pow(C, N * N));

    auto pattern = [&](auto f) {
        Pattern result(N * N);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) result[x + y * N] = f(x, y);
        return result;
    };
    // Reads a pattern as a base-C number with its last cell as the lowest digit: with C = 2, {1,
    // 0, 1, 1} gives 1 + 2 + 0 + 8 = 11.
    auto index = [&](const Pattern& p) {
        int result = 0, power = 1;
        for (int i = 0; i < static_cast<int>(p.size()); ++i) {
            result += p[p.size() - 1 - i] * power;
            power *= C;
        }
        return result;
    };
    // Undoes `index` by repeated subtraction from the highest power down: 11 with W = 16 yields
    // digits 1, 0, 1, 1.
    auto patternFromIndex = [&](int ind) {
        int residue = ind, power = W;
        Pattern result(N * N);
        for (int i = 0; i < static_cast<int>(result.size()); ++i) {
            power = static_cast<int>(static_cast<double>(power) / C);
            int count = 0;
            while (residue >= power) {
                residue -= power;
                count++;
            }
            result[i] = count;
        }
        return result;
    };

    std::map<int, int> weights;
    std::vector<int> ordering;
    // With a periodic input, windows wrap around the sample's edges; otherwise only windows lying
    // wholly inside it are read.
    for (int y = 0; y < (periodicInput ? SMY : SMY - N + 1); ++y) {
        for (int x = 0; x < (periodicInput ? SMX : SMX - N + 1); ++x) {
            std::vector<Pattern> ps(8);
            ps[0] = pattern([&](int dx, int dy) { return sample[(x + dx) % SMX][(y + dy) % SMY]; });
            ps[1] = reflect(ps[0], N);
            ps[2] = rotate(ps[0], N);
            ps[3] = reflect(ps[2], N);
            ps[4] = rotate(ps[2], N);
            ps[5] = reflect(ps[4], N);
            ps[6] = rotate(ps[4], N);
            ps[7] = reflect(ps[6], N);
            // Only the first `symmetry` of the eight turned and mirrored variants are counted.
            // `ordering` keeps first-seen order, so pattern numbers follow the scan.
            for (int k = 0; k < symmetry; ++k) {
                int ind = index(ps[k]);
                if (weights.count(ind)) {
                    weights[ind]++;
                } else {
                    weights[ind] = 1;
                    ordering.push_back(ind);
                }
            }
        }
    }
    T = static_cast<int>(weights.size());
    // A negative ground counts from the end: -1 becomes T - 1.
    ground = (ground + T) % T;
    patterns.resize(T);
    stationary.resize(T);
    for (int i = 0; i < T; ++i) {
        patterns[i] = patternFromIndex(ordering[i]);
        stationary[i] = weights[ordering[i]];
    }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) wave[x][y].assign(T, false);

    // propagator[x][y][t] lists the patterns that agree with pattern t at offset (x - N + 1, y - N
    // + 1), for offsets from -(N - 1) to N - 1.
    propagator.assign(2 * N - 1, std::vector<std::vector<std::vector<int>>>(2 * N - 1, std::vector<std::vector<int>>(T)));
    for (int x = 0; x < 2 * N - 1; ++x)
        for (int y = 0; y < 2 * N - 1; ++y)
            for (int t = 0; t < T; ++t)
                for (int t2 = 0; t2 < T; ++t2)
                    if (agrees(patterns[t], patterns[t2], x - N + 1, y - N + 1, N)) propagator[x][y][t].push_back(t2);
    // The game's model makes the log weights with the weights, so a shift before any start works.
    computeLogs();
}

// Without periodic output, cells whose N x N pattern would stick out past the right or bottom edge
// are never observed; `getValues` fills them from their neighbours.
bool OverlappingModel::onBoundary(int x, int y) { return !periodic && (x + N > width || y + N > height); }

bool OverlappingModel::propagate() {
    bool change = false;
    for (int x1 = 0; x1 < width; ++x1) {
        for (int y1 = 0; y1 < height; ++y1) {
            if (!changes[x1][y1]) continue;
            changes[x1][y1] = false;
            // Neighbour coordinates wrap by one grid length. Without periodic output, neighbours
            // whose pattern would cross the edge are skipped.
            for (int dx = -N + 1; dx < N; ++dx) {
                for (int dy = -N + 1; dy < N; ++dy) {
                    int x2 = x1 + dx;
                    if (x2 < 0) {
                        x2 += width;
                    } else if (x2 >= width) {
                        x2 -= width;
                    }
                    int y2 = y1 + dy;
                    if (y2 < 0) {
                        y2 += height;
                    } else if (y2 >= height) {
                        y2 -= height;
                    }
                    if (!periodic && (x2 + N > width || y2 + N > height)) continue;
                    auto& w1 = wave[x1][y1];
                    auto& w2 = wave[x2][y2];
                    // The entry for offset (-dx, -dy) lists, for each t2 at the neighbour, the
                    // patterns at (x1, y1) that can sit beside it; t2 is dropped when none of them
                    // is still open there.
                    auto& p = propagator[N - 1 - dx][N - 1 - dy];
                    for (int t2 = 0; t2 < T; ++t2) {
                        if (!w2[t2]) continue;
                        bool b = false;
                        auto& prop = p[t2];
                        for (std::size_t i1 = 0; i1 < prop.size() && !b; ++i1) b = w1[prop[i1]];
                        if (!b) {
                            w2[t2] = false;
                            changes[x2][y2] = true;
                            change = true;
                        }
                    }
                }
            }
        }
    }
    return change;
}

void OverlappingModel::buildObserved() {
    Model::buildObserved();
    // The values cache is marked stale so the next `getValues` rebuilds it from the new patterns.
    valuesReady = false;
}

void OverlappingModel::clear() {
    Model::clear();
    // Ground pattern 0 means no ground. Otherwise the bottom row may hold only the ground pattern,
    // and no other row may hold it.
    if (ground != 0) {
        for (int x = 0; x < width; ++x) {
            for (int t = 0; t < T; ++t)
                if (t != ground) wave[x][height - 1][t] = false;
            changes[x][height - 1] = true;
            for (int y = 0; y < height - 1; ++y) {
                wave[x][y][ground] = false;
                changes[x][y] = true;
            }
        }
        propagateAll();
    }
}

const std::vector<std::vector<int>>& OverlappingModel::getValues() {
    if (!valuesReady) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Cells in the last N - 1 rows or columns read from the nearest observable cell:
                // with width 11 and N = 2, x = 10 takes column 1 of the pattern at x = 9.
                int dy = y > height - N ? N - 1 : 0;
                int dx = x > width - N ? N - 1 : 0;
                values[y][x] = patterns[observed[x - dx][y - dy]][dx + dy * N];
            }
        }
        valuesReady = true;
    }
    return values;
}

// A view of v gives a square grid of 2 * (v + 2) + 1 cells, 11 for v = 3, with 2 x 2 patterns, all
// eight variants, and no ground.
ShiftingModel::ShiftingModel(int view)
    : OverlappingModel("maze", 2, 2 * (1 + view + 1) + 1, 2 * (1 + view + 1) + 1, true, false, 8, 0),
      ringSize(2) {}

// Rolls whole columns one place left, the first column wrapping to the end. `update` then reopens
// it, so its old patterns are only a starting point.
void ShiftingModel::shiftLeft() {
    auto first = wave[0];
    for (int i = 1; i < width; ++i) wave[i - 1] = wave[i];
    wave[width - 1] = first;
    update();
}

void ShiftingModel::shiftRight() {
    auto last = wave[width - 1];
    for (int i = width - 1; i > 0; --i) wave[i] = wave[i - 1];
    wave[0] = last;
    update();
}

void ShiftingModel::shiftUp() {
    for (int x = 0; x < width; ++x) {
        auto first = wave[x][0];
        for (int j = 1; j < height; ++j) wave[x][j - 1] = wave[x][j];
        wave[x][height - 1] = first;
    }
    update();
}

void ShiftingModel::shiftDown() {
    for (int x = 0; x < width; ++x) {
        auto last = wave[x][height - 1];
        for (int j = height - 1; j > 0; --j) wave[x][j] = wave[x][j - 1];
        wave[x][0] = last;
    }
    update();
}

// Reopens every pattern in the border. With width 11, ringSize 2 and N = 2, that is columns 0, 1
// and 8 to 10, keeping the solved block 2..7.
void ShiftingModel::ring() {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (x < ringSize || x > width - ringSize - N || y < ringSize || y > height - ringSize - N)
                for (int t = 0; t < T; ++t) wave[x][y][t] = true;
}

// Every cell is marked changed so the reopened border is narrowed against the kept inner block.
// After each failure the grid is cleared and solved from the start, counting the failure.
void ShiftingModel::update() {
    ring();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) changes[x][y] = true;
    wasObserved = false;
    propagateAll();
    bool ok = run();
    while (!ok) {
        ++failures;
        clear();
        ok = run();
    }
}

void ShiftingModel::clear() {
    OverlappingModel::clear();
    int cx = static_cast<int>(width * 0.5), cy = static_cast<int>(height * 0.5);
    changes[cx][cy] = true;
    // Limits the centre cell (5, 5 on an 11 x 11 grid) to patterns whose top-left value is palette
    // index 1.
    for (int t = 0; t < T; ++t) wave[cx][cy][t] = patterns[t][0] == 1;
    propagateAll();
}

}  // namespace literal
