// The maze generator on the shipped sample: a level's maze (start plus the layout check, with its
// retries) and one step's shift with its ring re-solve. Besides the framework's mean time per
// iteration, each benchmark reports the mean, 99th percentile and maximum of the single
// operations it timed, in microseconds: by the wall clock (mean_us, p99_us, max_us) and by the
// thread's own CPU clock (cpu_mean_us, cpu_p99_us), which leaves out the time the thread was
// not running on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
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

struct Sample {
    double wall;
    double cpu;
};

void report(benchmark::State& state, std::vector<Sample>& samples) {
    if (samples.empty()) return;
    const auto n = samples.size();
    const auto p99 = static_cast<std::size_t>(0.99 * static_cast<double>(n - 1));
    auto summarise = [&](double Sample::*field, const char* mean, const char* percentile, const char* max) {
        std::vector<double> micros;
        micros.reserve(n);
        for (const auto& s : samples)
            micros.push_back(s.*field);
        std::sort(micros.begin(), micros.end());
        state.counters[mean] = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(n);
        state.counters[percentile] = micros[p99];
        if (max) state.counters[max] = micros.back();
    };
    summarise(&Sample::wall, "mean_us", "p99_us", "max_us");
    summarise(&Sample::cpu, "cpu_mean_us", "cpu_p99_us", nullptr);
}

double threadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

class Stopwatch {
public:
    Stopwatch() : wall_(Clock::now()), cpu_(threadCpuMicros()) {}
    [[nodiscard]] Sample read() const {
        return {std::chrono::duration<double, std::micro>(Clock::now() - wall_).count(),
                threadCpuMicros() - cpu_};
    }

private:
    Clock::time_point wall_;
    double cpu_;
};

void BM_LevelMaze(benchmark::State& state) {
    installSample();
    platform::setRandomSource(std::make_shared<platform::DefaultRandom>(12345));
    ShiftingModel land(3);
    LayoutCheck layoutOk(land);
    std::vector<Sample> samples;
    std::int64_t attempts = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        do {
            land.start();
            ++attempts;
        } while (!layoutOk());
        samples.push_back(watch.read());
    }
    report(state, samples);
    state.counters["starts_per_level"] = static_cast<double>(attempts) / static_cast<double>(samples.size());
    platform::setRandomSource(nullptr);
    platform::Assets::reset();
}
BENCHMARK(BM_LevelMaze)->MinTime(2.0);

void BM_StepShift(benchmark::State& state) {
    installSample();
    platform::setRandomSource(std::make_shared<platform::DefaultRandom>(54321));
    ShiftingModel land(3);
    land.start();
    std::vector<Sample> samples;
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
        const Stopwatch watch;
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
        samples.push_back(watch.read());
    }
    report(state, samples);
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
