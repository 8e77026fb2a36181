#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "models/Result.h"

namespace torvane::vael::models {

// The pattern generator's core: a width x height grid whose cells each hold the set of patterns
// still allowed there (the wave), solved by lowest-entropy observation and propagation.
// A subclass supplies the patterns' weights, the propagation step and the unobserved cells.
//
// Cells are visited x outer, y inner everywhere; that order fixes the order of random draws.
// The wave is kept as one bit per pattern; entropies are cached per cell and recomputed with
// the same arithmetic whenever a cell's patterns change, so results match a plain reading of
// the algorithm draw for draw.
class Model : public std::enable_shared_from_this<Model> {
public:
    Model(std::int32_t width, std::int32_t height);
    virtual ~Model() = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // One propagation sweep; true when it removed at least one pattern. The base does nothing.
    virtual bool propagate();
    // Calls `propagate` until it returns false.
    virtual void propagateAll();
    // One observation step; draws one random number per visited cell and one for the choice.
    virtual Result observe();
    // A debug aid: clears the grid and solves it in slices of about 100 ms, one per frame tick.
    // `callback` runs after each slice; once the solve has ended it runs, and a line with the
    // result is written, once a second for as long as the program runs. The pending step keeps
    // the model alive, so the model must be owned by a std::shared_ptr (std::logic_error
    // otherwise). Each repeat draws from the global random source like any observation.
    virtual bool runDebug(std::function<void()> callback);
    // A full solve from a cleared grid.
    virtual bool start();
    // Solves from the grid's present state.
    virtual bool run();
    // Fills `observed` from the wave.
    virtual void buildObserved();
    // Allows every pattern in every cell and clears every change flag.
    virtual void clear();
    // True for a cell that is never observed. The base never excludes a cell.
    virtual bool onBoundary(std::int32_t x, std::int32_t y);

    [[nodiscard]] std::int32_t width() const { return width_; }
    [[nodiscard]] std::int32_t height() const { return height_; }
    // The number of distinct patterns (0 until the subclass sets the weights).
    [[nodiscard]] std::int32_t T() const { return T_; }
    [[nodiscard]] bool periodic() const { return periodic_; }
    [[nodiscard]] bool wasObserved() const { return wasObserved_; }
    [[nodiscard]] const std::vector<double>& stationary() const { return stationary_; }
    [[nodiscard]] const std::vector<double>& logProb() const { return logProb_; }
    [[nodiscard]] double logT() const { return logT_; }
    // Pattern t is still allowed at column x, row y.
    [[nodiscard]] bool wave(std::int32_t x, std::int32_t y, std::int32_t t) const;
    [[nodiscard]] std::int32_t allowedCount(std::int32_t x, std::int32_t y) const;
    [[nodiscard]] bool changes(std::int32_t x, std::int32_t y) const;
    // The pattern chosen for each cell at the last success.
    [[nodiscard]] std::int32_t observed(std::int32_t x, std::int32_t y) const;

protected:
    using Word = std::uint64_t;

    // Sets T and the weights; every cell then holds T entries, all false.
    void setWeights(std::vector<double> weights);
    void setPeriodic(bool periodic) { periodic_ = periodic; }
    void setWasObserved(bool value) { wasObserved_ = value; }
    // logT and logProb from the present weights, as `start` computes them.
    void computeLogs();

    void setWave(std::int32_t x, std::int32_t y, std::int32_t t, bool allowed);
    void allowAll(std::int32_t x, std::int32_t y) { allowAllAt(cellIndex(x, y)); }
    void setChanges(std::int32_t x, std::int32_t y, bool changed);
    void setAllChanges();
    // Moves every cell's pattern set by one cell (dx or dy is +1 or -1); what leaves one edge
    // comes in at the other. Change flags and `observed` stay where they are.
    void scrollWave(std::int32_t dx, std::int32_t dy);

    // Flat access for the propagation loop: cell i is (x, y) with i = x * height + y.
    [[nodiscard]] std::int32_t cellIndex(std::int32_t x, std::int32_t y) const { return x * height_ + y; }
    [[nodiscard]] std::int32_t cellCount() const { return width_ * height_; }
    [[nodiscard]] std::int32_t words() const { return words_; }
    [[nodiscard]] const Word* cellWave(std::int32_t i) const {
        return wave_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(words_);
    }
    // Keeps only the patterns in `mask` at cell i; true when that removed any.
    bool restrictCell(std::int32_t i, const Word* mask) {
        Word* w = waveAt(i);
        Word lost = 0;
        for (std::int32_t k = 0; k < words_; ++k) {
            lost |= w[k] & ~mask[k];
            w[k] &= mask[k];
        }
        if (lost == 0) return false;
        stale_[static_cast<std::size_t>(i)] = 1;
        return true;
    }
    void allowAllAt(std::int32_t i);
    void markChanged(std::int32_t i) { changes_[wordOf(i)] |= bitOf(i); }
    void unmarkChanged(std::int32_t i) { changes_[wordOf(i)] &= ~bitOf(i); }
    // The first flagged cell at index `from` or later, -1 when there is none.
    [[nodiscard]] std::int32_t nextChanged(std::int32_t from) const;

private:
    static std::size_t wordOf(std::int32_t i) { return static_cast<std::size_t>(i) >> 6; }
    static Word bitOf(std::int32_t i) { return Word{1} << (static_cast<unsigned>(i) & 63u); }
    Word* waveAt(std::int32_t i) {
        return wave_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(words_);
    }
    void checkCell(std::int32_t x, std::int32_t y) const;
    void refreshEntropy(std::int32_t i);
    void choosePattern(std::int32_t i);
    void markAllStale();

    struct DebugRun;
    static void debugStep(const std::shared_ptr<DebugRun>& run);

    std::vector<Word> wave_;       // words_ words per cell
    std::vector<Word> changes_;    // one bit per cell
    std::vector<double> stationary_;
    bool wasObserved_ = false;
    std::vector<std::int32_t> observed_;
    std::int32_t width_;
    std::int32_t height_;
    std::int32_t T_ = 0;
    bool periodic_ = false;
    std::vector<double> logProb_;
    double logT_ = 0;

    std::int32_t words_ = 0;
    // Per cell: the sum of the allowed weights and the entropy, valid unless stale.
    std::vector<double> sum_;
    std::vector<double> entropy_;
    std::vector<std::uint8_t> stale_;
};

}  // namespace torvane::vael::models
