#pragma once

// A plain, line-by-line implementation of the maze generator, kept as the reference that the
// game's faster one must match draw for draw. Nested lists of flags, full sweeps, every entropy
// computed afresh. Not fast; never used by the game.
#include <cstdint>
#include <string>
#include <vector>

#include "models/Result.h"

namespace literal {

using torvane::vael::models::Result;

class Model {
public:
    Model(int width, int height);
    virtual ~Model() = default;

    virtual bool propagate() { return false; }
    void propagateAll();
    Result observe();
    bool start();
    bool run();
    virtual void buildObserved();
    virtual void clear();
    virtual bool onBoundary(int, int) { return false; }
    void computeLogs();

    std::vector<std::vector<std::vector<bool>>> wave;  // [x][y][t]
    std::vector<std::vector<bool>> changes;            // [x][y]
    std::vector<double> stationary;
    bool wasObserved = false;
    std::vector<std::vector<int>> observed;  // [x][y]
    int width;
    int height;
    int T = 0;
    bool periodic = false;
    std::vector<double> logProb;
    double logT = 0;
};

class OverlappingModel : public Model {
public:
    OverlappingModel(const std::string& name, int N, int width, int height, bool periodicInput,
                     bool periodicOutput, int symmetry, int ground);

    bool propagate() override;
    void buildObserved() override;
    void clear() override;
    bool onBoundary(int x, int y) override;
    const std::vector<std::vector<int>>& getValues();

    std::vector<std::vector<std::vector<std::vector<int>>>> propagator;  // [x][y][t] -> t2 list
    int N;
    std::vector<std::vector<int>> patterns;
    std::vector<std::uint32_t> palette;
    int ground;
    std::vector<std::vector<int>> values;  // [y][x]
    bool valuesReady = false;
};

class ShiftingModel : public OverlappingModel {
public:
    explicit ShiftingModel(int view);
    void shiftLeft();
    void shiftRight();
    void shiftUp();
    void shiftDown();
    void ring();
    void update();
    void clear() override;

    int ringSize;
    int failures = 0;  // attempts that wrote "failure"
};

}  // namespace literal
