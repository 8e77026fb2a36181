// The maze generator on the shipped sample: a level's maze (start plus the layout check, with its
// retries) and one step's shift with its ring re-solve. Besides the framework's mean time per
// iteration, each benchmark reports the mean, 99th percentile and maximum of the single
// operations it timed, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "assetgen/MazeDesign.h"
#include "models/ShiftingModel.h"
#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/PixelBuffer.h"
#include "platform/Random.h"

namespace {

using torvane::vael::models::ShiftingModel;
using Clock = std::chrono::steady_clock;

void installSample() {
    const auto& rows = assetgen::maze::ROWS;
    const int height = static_cast<int>(std::size(rows));
    const int width = static_cast<int>(rows[0].size());
    auto picture = std::make_shared<platform::PixelBuffer>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool wall =
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == assetgen::maze::WALL_CHAR;
            picture->setPixel32(x, y, wall ? assetgen::maze::WALL : assetgen::maze::FLOOR);
        }
    }
    auto library = std::make_shared<platform::AssetLibrary>();
    library->addImage("maze", picture);
    platform::Assets::registerLibrary("default", library);
}

// The run's check of a new maze: the floor around the hero reaches past the edge of the 7 x 7 view.
class LayoutCheck {
public:
    explicit LayoutCheck(ShiftingModel& land) : land_(land) {}
    bool operator()() {
        values_ = &land_.getValues();
        visited_.assign(static_cast<std::size_t>(land_.width() * land_.height()), false);
        return flood(land_.width() / 2, land_.height() / 2);
    }

private:
    static constexpr int VIEW = 3;
    bool flood(int x, int y) {
        const int cx = land_.width() / 2, cy = land_.height() / 2;
        if (std::abs(x - cx) > VIEW || std::abs(y - cy) > VIEW) return true;
        const auto& row = (*values_)[static_cast<std::size_t>(y)];
        if (x < 0 || x >= static_cast<int>(row.size()) || row[static_cast<std::size_t>(x)] == 0) return false;
        const auto key = static_cast<std::size_t>(x + y * land_.height());
        if (visited_[key]) return false;
        visited_[key] = true;
        return flood(x - 1, y) || flood(x + 1, y) || flood(x, y - 1) || flood(x, y + 1);
    }

    ShiftingModel& land_;
    const std::vector<std::vector<std::int32_t>>* values_ = nullptr;
    std::vector<bool> visited_;
};

void report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const double mean =
        std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    const auto p99 = static_cast<std::size_t>(0.99 * static_cast<double>(micros.size() - 1));
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = micros[p99];
    state.counters["max_us"] = micros.back();
}

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_LevelMaze(benchmark::State& state) {
    installSample();
    platform::setRandomSource(std::make_shared<platform::DefaultRandom>(12345));
    ShiftingModel land(3);
    LayoutCheck layoutOk(land);
    std::vector<double> micros;
    std::int64_t attempts = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        do {
            land.start();
            ++attempts;
        } while (!layoutOk());
        micros.push_back(since(start));
    }
    report(state, micros);
    state.counters["starts_per_level"] = static_cast<double>(attempts) / static_cast<double>(micros.size());
    platform::setRandomSource(nullptr);
    platform::Assets::reset();
}
BENCHMARK(BM_LevelMaze)->MinTime(2.0);

void BM_StepShift(benchmark::State& state) {
    installSample();
    platform::setRandomSource(std::make_shared<platform::DefaultRandom>(54321));
    ShiftingModel land(3);
    land.start();
    std::vector<double> micros;
    std::uint64_t walker = 0x1234567;
    for (auto _ : state) {
        // Step onto floor like the player, from a walker of its own so the generator's draws
        // stay the generator's.
        const auto& values = land.getValues();
        walker = walker * 6364136223846793005ull + 1442695040888963407ull;
        const int first = static_cast<int>(walker >> 62);
        int direction = first;
        for (int k = 0; k < 4; ++k) {
            const int d = (first + k) % 4;
            const int tx = 5 + (d == 0) - (d == 1), ty = 5 + (d == 2) - (d == 3);
            if (values[static_cast<std::size_t>(ty)][static_cast<std::size_t>(tx)] == 1) {
                direction = d;
                break;
            }
        }
        const auto start = Clock::now();
        switch (direction) {
            case 0:
                land.shiftLeft();
                break;
            case 1:
                land.shiftRight();
                break;
            case 2:
                land.shiftUp();
                break;
            default:
                land.shiftDown();
                break;
        }
        benchmark::DoNotOptimize(land.getValues().data());
        micros.push_back(since(start));
    }
    report(state, micros);
    platform::setRandomSource(nullptr);
    platform::Assets::reset();
}
BENCHMARK(BM_StepShift)->MinTime(2.0);

// The floor under both: one draw from the global random source (a step takes about 4,400).
void BM_RandomDraw(benchmark::State& state) {
    platform::setRandomSource(std::make_shared<platform::DefaultRandom>(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::random());
    platform::setRandomSource(nullptr);
}
BENCHMARK(BM_RandomDraw);

}  // namespace

BENCHMARK_MAIN();
