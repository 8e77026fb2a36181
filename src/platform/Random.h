#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// Where random numbers come from. Every random draw of the game goes through `random()`.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1); never 1.0.
    virtual double next() = 0;
    // The next `n` draws, in order: the same numbers as `n` calls of `next`.
    virtual void fill(double* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = next();
    }
};

// xoshiro256**: fast and well distributed; the generator draws many numbers per step.
class DefaultRandom final : public RandomSource {
public:
    explicit DefaultRandom(std::uint64_t seed);
    double next() override { return step(); }
    void fill(double* out, std::size_t n) override {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = step();
    }

private:
    // xoshiro256**, scaled to 53 bits: the largest value is 1 - 2^-53, never 1.
    double step() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return static_cast<double>(result >> 11) * 0x1p-53;
    }
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t s_[4];
};

// The one global source, seeded once from the time of day and the process id.
double random();
// Replaces the global source (tests script their draws); nullptr restores a freshly seeded default.
void setRandomSource(std::shared_ptr<RandomSource> source);
RandomSource& randomSource();
// The global source itself, for putting it back after another was installed for a while.
std::shared_ptr<RandomSource> currentRandomSource();

}  // namespace platform
