/*
 * Fills a grid with patterns. Each cell holds a bitset of allowed patterns in 64-bit words. The
 * entropy of a cell is computed lazily: stale bits mark cells to measure again, and empty and
 * undecided bits record each result. `start` resets every cell to all patterns. It then loops:
 * observe the undecided cell with the lowest entropy plus tiny noise, pick one of its patterns by
 * weight, and call `propagate` until it reports no more work. It stops on a cell with no pattern
 * or when none is undecided. After `freezeBoundary`, `observe` uses the bit masks but consumes the
 * same random draws as the plain scan.
 */
#include "models/Model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "utils/Updater.h"

namespace torvane::vael::models {
namespace {

// Rotates `v`, seen as `count` blocks of `block` elements, so that block i moves to i + step
// (step is +1 or -1, with wrap-around), within [first, first + count * block).
template <class T>
void rotateBlocks(std::vector<T>& v, std::size_t first, std::size_t count, std::size_t block, int step) {
    // With fewer than two blocks nothing moves. For blocks A B C, step +1 gives C A B and step -1
    // gives B C A.
    if (count < 2 || block == 0) return;
    auto begin = v.begin() + static_cast<std::ptrdiff_t>(first);
    auto end = begin + static_cast<std::ptrdiff_t>(count * block);
    auto pivot =
        step < 0 ? begin + static_cast<std::ptrdiff_t>(block) : end - static_cast<std::ptrdiff_t>(block);
    std::rotate(begin, pivot, end);
}

// The storage is read as `width` columns of `height` cells, each `perCell` elements long. A
// horizontal scroll rotates whole columns; a vertical one rotates within each column. Both wrap
// around.
template <class T>
void scrollGrid(std::vector<T>& v, std::size_t width, std::size_t height, std::size_t perCell, int dx,
                int dy) {
    if (dx != 0) rotateBlocks(v, 0, width, height * perCell, dx);
    if (dy != 0) {
        for (std::size_t x = 0; x < width; ++x)
            rotateBlocks(v, x * height * perCell, height, perCell, dy);
    }
}

}  // namespace

Model::Model(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
    if (width < 0 || height < 0 ||
        static_cast<std::int64_t>(width) * height > std::numeric_limits<std::int32_t>::max()) {
        // The product is checked in 64 bits so that `cellCount` fits in an int32.
        throw std::invalid_argument("Model: bad grid size " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    const auto cells = static_cast<std::size_t>(cellCount());
    // One bit per cell, rounded up to whole words: 100 cells take 2 words.
    changes_.assign((cells + 63) / 64, 0);
    observed_.assign(cells, 0);
    sum_.assign(cells, 0.0);
    entropy_.assign(cells, 0.0);
    stale_.assign((cells + 63) / 64, 0);
    empty_.assign((cells + 63) / 64, 0);
    undecided_.assign((cells + 63) / 64, 0);
    // Every cell is measured on first use. The wave itself stays empty until `setWeights`.
    markAllStale();
}

bool Model::propagate() {
    // Does nothing here, so `propagateAll` stops at once; a propagate that never returns false
    // would keep `propagateAll` looping for ever.
    return false;
}

void Model::propagateAll() {
    while (propagate()) {
    }
}

// Returns FAILURE on a cell with no pattern and SUCCESS once no cell is undecided, after filling
// `observed_`. Otherwise it collapses one cell and returns IN_PROGRESS.
Result Model::observe() {
    platform::RandomSource& source = platform::randomSource();
    // Larger than any entropy here can be: log T is below 22 for any pattern count an int32
    // allows.
    double min = 1000.0;
    std::int32_t chosen = -1;
    if (boundaryFrozen_) {
        refreshStale();
        // Cells are numbered in scan order. Where the scan stops, then its draws, then the
        // comparisons with the undecided cells: the same draws in the same order as one loop
        // visiting every cell would make.
        const std::size_t count = observable_.size();
        std::size_t visited = count;
        for (std::size_t w = 0; w < empty_.size(); ++w) {
            // The first empty observable cell in index order. Its rank equals the number of cells
            // a full scan would have drawn for before failing there.
            const Word stop = empty_[w] & observableMask_[w];
            if (stop != 0) {
                visited = static_cast<std::size_t>(
                    rank_[w * 64 + static_cast<std::size_t>(std::countr_zero(stop))]);
                break;
            }
        }
        double* draws = draws_.data();
        // Decided cells draw too: the draws keep their places in the random stream.
        source.fill(draws, visited);
        bool inside = true;
        for (std::size_t w = 0; w < undecided_.size() && inside; ++w) {
            for (Word bits = undecided_[w] & observableMask_[w]; bits != 0; bits &= bits - 1) {
                const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                const auto k = static_cast<std::size_t>(rank_[i]);
                // Undecided cells past the stop are never compared, because the scan would already
                // have returned FAILURE.
                if (k >= visited) {
                    inside = false;
                    break;
                }
                // The noise is at most a millionth of a draw; it breaks ties between equal
                // entropies and barely changes any other order.
                const double noisy = entropy_[i] + 1e-6 * draws[k];
                if (noisy < min) {
                    min = noisy;
                    chosen = static_cast<std::int32_t>(i);
                }
            }
        }
        if (visited < count) return Result::FAILURE;
    } else {
        for (std::int32_t x = 0; x < width_; ++x) {
            for (std::int32_t y = 0; y < height_; ++y) {
                // Without a frozen boundary, `onBoundary` is asked for each cell on every
                // observation.
                if (onBoundary(x, y)) continue;
                const std::int32_t i = cellIndex(x, y);
                const auto at = static_cast<std::size_t>(i);
                if ((stale_[wordOf(i)] & bitOf(i)) != 0) refreshEntropy(i);
                if (sum_[at] == 0) return Result::FAILURE;
                const double entropy = entropy_[at];
                const double noisy = entropy + 1e-6 * source.next();
                // A decided cell has entropy 0; it still used its draw but is never chosen.
                if (entropy > 0 && noisy < min) {
                    min = noisy;
                    chosen = i;
                }
            }
        }
    }
    if (chosen < 0) {
        wasObserved_ = true;
        buildObserved();
        return Result::SUCCESS;
    }
    // Marked changed so that propagation starts from the collapsed cell.
    choosePattern(chosen);
    markChanged(chosen);
    return Result::IN_PROGRESS;
}

struct Model::DebugRun {
    std::shared_ptr<Model> model;
    std::function<void()> callback;
};

bool Model::runDebug(std::function<void()> callback) {
    auto self = weak_from_this().lock();
    // `weak_from_this` only locks when a std::shared_ptr owns the model; the run then keeps that
    // owner alive between steps.
    if (!self) throw std::logic_error("Model::runDebug needs a model owned by a std::shared_ptr");
    computeLogs();
    clear();
    debugStep(std::make_shared<DebugRun>(DebugRun{std::move(self), std::move(callback)}));
    return true;
}

// Runs observe and propagate until the timer has advanced by 100 since this call. It then calls
// the callback and yields to the updater with `wait(0, ...)`, resuming later from the same state.
void Model::debugStep(const std::shared_ptr<DebugRun>& run) {
    const std::int64_t began = platform::getTimer();
    Model& model = *run->model;
    Result result;
    for (;;) {
        result = model.observe();
        if (result != Result::IN_PROGRESS) break;
        model.propagateAll();
        if (platform::getTimer() - began >= 100) {
            if (run->callback) run->callback();
            utils::Updater::wait(0, [run] { debugStep(run); });
            return;
        }
    }
    if (run->callback) run->callback();
    // Logs the final result after the last callback; the grid is left as it is.
    platform::trace(toString(result));
    // Nothing clears the grid in between, so every later step ends at once with this result.
    utils::Updater::wait(1, [run] { debugStep(run); });
}

bool Model::start() {
    computeLogs();
    // Resets every cell to all patterns before generating; any wave set beforehand is lost.
    clear();
    return run();
}

bool Model::run() {
    for (;;) {
        const Result result = observe();
        // The generation runs to its end in this one call; only SUCCESS gives true.
        if (result != Result::IN_PROGRESS) return result == Result::SUCCESS;
        propagateAll();
    }
}

void Model::buildObserved() {
    const std::int32_t cells = cellCount();
    for (std::int32_t i = 0; i < cells; ++i) {
        const Word* w = cellWave(i);
        for (std::int32_t k = 0; k < words_; ++k) {
            if (w[k] != 0) {
                // Keeps the lowest allowed pattern of each cell; a cell with none keeps its
                // earlier value.
                observed_[static_cast<std::size_t>(i)] = k * 64 + std::countr_zero(w[k]);
                break;
            }
        }
    }
}

void Model::clear() {
    const std::int32_t cells = cellCount();
    for (std::int32_t i = 0; i < cells; ++i)
        allowAllAt(i);
    // Only the changed bits are cleared; stale bits were set by `allowAllAt`.
    std::fill(changes_.begin(), changes_.end(), Word{0});
}

bool Model::onBoundary(std::int32_t, std::int32_t) {
    return false;
}

bool Model::wave(std::int32_t x, std::int32_t y, std::int32_t t) const {
    checkCell(x, y);
    // A pattern out of range reads as not allowed, while a cell out of range throws.
    if (t < 0 || t >= T_) return false;
    return (cellWave(cellIndex(x, y))[t >> 6] >> (t & 63) & 1u) != 0;
}

std::int32_t Model::allowedCount(std::int32_t x, std::int32_t y) const {
    checkCell(x, y);
    const Word* w = cellWave(cellIndex(x, y));
    std::int32_t count = 0;
    for (std::int32_t k = 0; k < words_; ++k)
        count += std::popcount(w[k]);
    return count;
}

bool Model::changes(std::int32_t x, std::int32_t y) const {
    checkCell(x, y);
    const std::int32_t i = cellIndex(x, y);
    return (changes_[wordOf(i)] & bitOf(i)) != 0;
}

std::int32_t Model::observed(std::int32_t x, std::int32_t y) const {
    checkCell(x, y);
    return observed_[static_cast<std::size_t>(cellIndex(x, y))];
}

void Model::setWeights(std::vector<double> weights) {
    // Bounded so that `T_ + 63` in the word count below cannot overflow.
    if (weights.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 63)) {
        throw std::invalid_argument("Model: too many patterns");
    }
    stationary_ = std::move(weights);
    T_ = static_cast<std::int32_t>(stationary_.size());
    words_ = (T_ + 63) / 64;
    // Every cell starts with no allowed pattern until `clear` or `start` allows them all.
    wave_.assign(static_cast<std::size_t>(cellCount()) * static_cast<std::size_t>(words_), Word{0});
    // The log weights exist from here on, so nothing can read them before the first start.
    computeLogs();
}

void Model::computeLogs() {
    // `logT_` is the entropy given to a cell that allows every pattern.
    logT_ = std::log(static_cast<double>(T_));
    logProb_.resize(stationary_.size());
    for (std::size_t t = 0; t < stationary_.size(); ++t)
        logProb_[t] = std::log(stationary_[t]);
    // A table of 2^T sums and entropies, indexed by the cell's first word, kept only for pattern
    // counts up to MEMO_PATTERNS.
    if (T_ < 1 || T_ > MEMO_PATTERNS) {
        memo_.clear();
        memoGeneration_.clear();
    } else if (memo_.size() != std::size_t{1} << T_) {
        memo_.assign(std::size_t{1} << T_, Measure{});
        memoGeneration_.assign(std::size_t{1} << T_, 0);
    }
    // A new generation makes every memo entry stale without clearing the table; on wrap-around to
    // 0 the marks are cleared once.
    if (++generation_ == 0) {
        std::fill(memoGeneration_.begin(), memoGeneration_.end(), 0u);
        generation_ = 1;
    }
    markAllStale();
}

// Caches the `onBoundary` answers as a list of observable cells, a mask and a rank for each cell
// (-1 on the boundary). The cache must be rebuilt if those answers change.
void Model::freezeBoundary() {
    observable_.clear();
    for (std::int32_t x = 0; x < width_; ++x) {
        for (std::int32_t y = 0; y < height_; ++y) {
            if (!onBoundary(x, y)) observable_.push_back(cellIndex(x, y));
        }
    }
    draws_.assign(observable_.size(), 0.0);
    observableMask_.assign(empty_.size(), 0);
    rank_.assign(static_cast<std::size_t>(cellCount()), -1);
    for (std::size_t k = 0; k < observable_.size(); ++k) {
        const std::int32_t i = observable_[k];
        observableMask_[wordOf(i)] |= bitOf(i);
        rank_[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(k);
    }
    boundaryFrozen_ = true;
}

void Model::setWave(std::int32_t x, std::int32_t y, std::int32_t t, bool allowed) {
    checkCell(x, y);
    if (t < 0 || t >= T_) throw std::out_of_range("Model: no pattern " + std::to_string(t));
    const std::int32_t i = cellIndex(x, y);
    Word& word = waveAt(i)[t >> 6];
    const Word bit = Word{1} << (t & 63);
    word = allowed ? (word | bit) : (word & ~bit);
    // Marks the cell stale but not changed; the caller decides whether propagation should start
    // there.
    markStale(i);
}

void Model::setChanges(std::int32_t x, std::int32_t y, bool changed) {
    checkCell(x, y);
    if (changed) {
        markChanged(cellIndex(x, y));
    } else {
        unmarkChanged(cellIndex(x, y));
    }
}

void Model::setAllChanges() {
    const std::int32_t cells = cellCount();
    std::fill(changes_.begin(), changes_.end(), ~Word{0});
    // Bits past the last cell stay 0, so `nextChanged` never returns a cell that does not exist.
    // With 100 cells, the last word keeps its low 36 bits.
    if (cells % 64 != 0) changes_.back() = (Word{1} << (cells % 64)) - 1;
}

void Model::scrollWave(std::int32_t dx, std::int32_t dy) {
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    scrollGrid(wave_, w, h, static_cast<std::size_t>(words_), dx, dy);
    // The cached entropies stay where they were; every cell is measured again (cheap per mask).
    markAllStale();
}

void Model::allowAllAt(std::int32_t i) {
    Word* w = waveAt(i);
    for (std::int32_t k = 0; k < words_; ++k)
        w[k] = ~Word{0};
    // Pattern bits past T_ stay 0, so counts and measures see only real patterns. With T 70, the
    // second word keeps its low 6 bits.
    if (T_ % 64 != 0) w[words_ - 1] = (Word{1} << (T_ % 64)) - 1;
    markStale(i);
}

std::int32_t Model::nextChanged(std::int32_t from) const {
    const std::int32_t cells = cellCount();
    if (from >= cells) return -1;
    std::size_t k = wordOf(from);
    // Ignores changed cells below `from` in its word, then scans whole words; -1 means no changed
    // cell at or after `from`.
    Word bits = changes_[k] & (~Word{0} << (static_cast<unsigned>(from) & 63u));
    while (bits == 0) {
        if (++k >= changes_.size()) return -1;
        bits = changes_[k];
    }
    return static_cast<std::int32_t>(k * 64) + std::countr_zero(bits);
}

void Model::checkCell(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("Model: no cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    }
}

void Model::refreshStale() {
    for (std::size_t k = 0; k < stale_.size(); ++k) {
        for (Word bits = stale_[k]; bits != 0; bits &= bits - 1) {
            refreshEntropy(static_cast<std::int32_t>(k * 64) + std::countr_zero(bits));
        }
    }
}

// The same sums, in the same ascending order, as a direct count over the cell's patterns, so the
// cached entropy is bit for bit the one a fresh computation would give.
void Model::refreshEntropy(std::int32_t i) {
    const auto at = static_cast<std::size_t>(i);
    const Word* w = cellWave(i);
    if (!memo_.empty()) {
        // Few patterns: each mask's sum and entropy are worked out once per set of weights.
        const auto mask = static_cast<std::size_t>(w[0]);
        // Only a generation mismatch triggers a new measure; this relies on the mask in w[0]
        // holding all of the cell's patterns.
        if (memoGeneration_[mask] != generation_) {
            measure(w, memo_[mask].sum, memo_[mask].entropy);
            memoGeneration_[mask] = generation_;
        }
        sum_[at] = memo_[mask].sum;
        entropy_[at] = memo_[mask].entropy;
    } else {
        measure(w, sum_[at], entropy_[at]);
    }
    stale_[wordOf(i)] &= ~bitOf(i);
    const Word bit = bitOf(i);
    Word& empty = empty_[wordOf(i)];
    // A cell with no pattern (sum 0) counts as empty, and one with positive entropy as undecided,
    // for the masked scan in `observe`.
    empty = sum_[at] == 0 ? (empty | bit) : (empty & ~bit);
    Word& undecided = undecided_[wordOf(i)];
    undecided = entropy_[at] > 0 ? (undecided | bit) : (undecided & ~bit);
}

// Sums the allowed weights and computes log(sum) - Σ w log w / sum. With allowed weights 1 and 3
// this gives log 4 - 3 log 3 / 4 ≈ 0.562. One allowed pattern gives 0 and all of them give
// `logT_`.
void Model::measure(const Word* w, double& sumOut, double& entropyOut) const {
    std::int32_t count = 0;
    double sum = 0;
    double weighted = 0;
    for (std::int32_t k = 0; k < words_; ++k) {
        for (Word bits = w[k]; bits != 0; bits &= bits - 1) {
            const auto t = static_cast<std::size_t>(k * 64 + std::countr_zero(bits));
            ++count;
            sum += stationary_[t];
            weighted += stationary_[t] * logProb_[t];
        }
    }
    sumOut = sum;
    if (count == 1) {
        entropyOut = 0;
    } else if (count == T_) {
        entropyOut = logT_;
    } else {
        entropyOut = std::log(sum) - weighted / sum;
    }
}

void Model::choosePattern(std::int32_t i) {
    Word* w = waveAt(i);
    double total = 0;
    for (std::int32_t k = 0; k < words_; ++k) {
        for (Word bits = w[k]; bits != 0; bits &= bits - 1) {
            total += stationary_[static_cast<std::size_t>(k * 64 + std::countr_zero(bits))];
        }
    }
    // Picks by weight: with allowed weights 1 and 3 and a draw of 0.5, the threshold is 2. The
    // running sum reaches 1 and then 4, so the second pattern is chosen.
    const double threshold = platform::random() * total;
    // The first allowed pattern whose running weight reaches the threshold; none only with
    // weights that are not numbers, and then the cell keeps no pattern at all.
    std::int32_t chosen = -1;
    double running = 0;
    for (std::int32_t k = 0; k < words_ && chosen < 0; ++k) {
        for (Word bits = w[k]; bits != 0; bits &= bits - 1) {
            const std::int32_t t = k * 64 + std::countr_zero(bits);
            running += stationary_[static_cast<std::size_t>(t)];
            if (running >= threshold) {
                chosen = t;
                break;
            }
        }
    }
    // Every bit is cleared, then the chosen bit alone is set, leaving the cell decided.
    for (std::int32_t k = 0; k < words_; ++k)
        w[k] = 0;
    if (chosen >= 0) w[chosen >> 6] = Word{1} << (chosen & 63);
    markStale(i);
}

void Model::markAllStale() {
    const std::int32_t cells = cellCount();
    std::fill(stale_.begin(), stale_.end(), ~Word{0});
    // Bits past the last cell stay 0, so `refreshStale` never measures a cell that does not exist.
    if (cells % 64 != 0) stale_.back() = (Word{1} << (cells % 64)) - 1;
}

}  // namespace torvane::vael::models
