/*
 * Seeds and serves the process-wide random source: a lazily created DefaultRandom seeded from the
 * time and the process id, which random() draws from and setRandomSource can replace.
 */
#include "platform/Random.h"

#include <unistd.h>

#include <chrono>

namespace platform {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    // The splitmix64 step, which spreads one 64-bit seed over the four xoshiro state words.
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t timeAndPidSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto micros =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    // The process id goes into the upper bits, so two processes started in the same microsecond
    // get different seeds.
    return micros ^ (static_cast<std::uint64_t>(::getpid()) << 32);
}

std::shared_ptr<RandomSource>& globalSource() {
    static std::shared_ptr<RandomSource> source = std::make_shared<DefaultRandom>(timeAndPidSeed());
    return source;
}

}  // namespace

DefaultRandom::DefaultRandom(std::uint64_t seed) {
    for (auto& s : s_)
        s = splitmix(seed);
}

double random() {
    return globalSource()->next();
}

RandomSource& randomSource() {
    return *globalSource();
}

std::shared_ptr<RandomSource> currentRandomSource() {
    return globalSource();
}

void setRandomSource(std::shared_ptr<RandomSource> source) {
    // nullptr installs a freshly seeded default instead of leaving no source, so random() always
    // has one to call.
    globalSource() = source ? std::move(source) : std::make_shared<DefaultRandom>(timeAndPidSeed());
}

}  // namespace platform
