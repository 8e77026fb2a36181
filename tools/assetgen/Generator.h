#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// A picture of straight 0xAARRGGBB pixels, row by row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0);
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // Copies `src` onto this picture at (x, y); fully transparent source pixels are skipped.
    void blit(const Image& src, int x, int y);
};

// Pixel art as readable rows: each character is looked up in the palette ('.' or ' ' is
// transparent unless the palette says otherwise). All rows must have the same length.
Image fromRows(const std::map<char, std::uint32_t>& palette, const std::vector<std::string>& rows);

// Mono 16-bit PCM at 44100 Hz.
struct Sound {
    static constexpr int RATE = 44100;
    std::vector<std::int16_t> samples;
};

// Where producers put what they make.
class Output {
public:
    virtual ~Output() = default;
    virtual void image(const std::string& id, const Image& image, bool preload = true) = 0;
    virtual void sound(const std::string& id, const Sound& sound, bool music = false,
                       bool preload = true) = 0;
};

// Deterministic random numbers, the same on every machine and standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t nextU64();
    // Uniform in [0, 1).
    double next() { return static_cast<double>(nextU64() >> 11) * 0x1p-53; }
    // Uniform integer in [lo, hi].
    int range(int lo, int hi) { return lo + static_cast<int>(next() * (hi - lo + 1)); }

private:
    std::uint64_t state_;
};

// Each producer file registers itself with one static `Producer` object.
using ProducerFn = std::function<void(Output&)>;
struct Producer {
    Producer(const char* name, ProducerFn fn);
};
const std::vector<std::pair<std::string, ProducerFn>>& producers();

}  // namespace assetgen
