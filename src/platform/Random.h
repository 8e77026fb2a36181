#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// Where random numbers come from. Every random draw of the game goes through `random()`.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1); never 1.0.
    virtual double next() = 0;
};

// xoshiro256**: fast and well distributed; the generator draws many numbers per step.
class DefaultRandom final : public RandomSource {
public:
    explicit DefaultRandom(std::uint64_t seed);
    double next() override;

private:
    std::uint64_t s_[4];
};

// The one global source, seeded once from the time of day and the process id.
double random();
// Replaces the global source (tests script their draws); nullptr restores a freshly seeded default.
void setRandomSource(std::shared_ptr<RandomSource> source);
RandomSource& randomSource();

}  // namespace platform
