#pragma once

// In-memory sample pictures for the maze generator's tests, and a random source that counts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assetgen/MazeDesign.h"
#include "platform/AssetLibrary.h"
#include "platform/PixelBuffer.h"
#include "platform/Random.h"
#include "support/ScopedAssets.h"

namespace testing_support {

// One character per pixel, looked up in `colours` (0xAARRGGBB).
inline std::shared_ptr<platform::PixelBuffer> pictureFromRows(const std::vector<std::string>& rows,
                                                              const std::map<char, std::uint32_t>& colours) {
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
    auto picture = std::make_shared<platform::PixelBuffer>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture->setPixel32(x, y,
                                colours.at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
        }
    }
    return picture;
}

// '#' black wall, '.' white floor, 'o' and 'x' two more colours.
inline std::shared_ptr<platform::PixelBuffer> pictureFromRows(const std::vector<std::string>& rows) {
    return pictureFromRows(rows,
                           {{'#', 0xFF000000}, {'.', 0xFFFFFFFF}, {'o', 0xFFCC3311}, {'x', 0xFF3355CC}});
}

inline std::vector<std::string> shippedMazeRows() {
    return {std::begin(assetgen::maze::ROWS), std::end(assetgen::maze::ROWS)};
}

// The sample the game ships, as its generator draws it.
inline std::shared_ptr<platform::PixelBuffer> shippedMaze() {
    return pictureFromRows(shippedMazeRows(), {{assetgen::maze::WALL_CHAR, assetgen::maze::WALL},
                                               {assetgen::maze::FLOOR_CHAR, assetgen::maze::FLOOR}});
}

// Two-colour samples that learn fine but can never give a maze in which the floor under the hero
// reaches the edge of the view: the floor never touches other floor along a side.
struct UnplayableSample {
    const char* what;
    std::vector<std::string> rows;
};
inline std::vector<UnplayableSample> unplayableSamples() {
    return {
        {"an 8 x 8 wall with one floor pixel",
         {"########", "########", "########", "###.####", "########", "########", "########", "########"}},
        {"a 2 x 2 checker", {"#.", ".#"}},
        {"isolated floor dots", {"####", "#.#.", "####", "#.#."}},
    };
}

// Serves pictures by id from the library "default" while it lives.
class ScopedSamples {
public:
    ScopedSamples() = default;
    ScopedSamples(std::string_view id, std::shared_ptr<platform::PixelBuffer> picture) {
        add(id, std::move(picture));
    }

    void add(std::string_view id, std::shared_ptr<platform::PixelBuffer> picture) {
        assets_.library()->addImage(std::string(id), std::move(picture));
    }

private:
    ScopedAssets assets_;
};

// A seeded source that counts its draws; installed as the global source while it lives.
class CountingRandom final : public platform::RandomSource {
public:
    explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
    double next() override {
        ++drawn;
        return inner_.next();
    }
    std::size_t drawn = 0;

private:
    platform::DefaultRandom inner_;
};

class ScopedCountingRandom {
public:
    explicit ScopedCountingRandom(std::uint64_t seed) : source_(std::make_shared<CountingRandom>(seed)) {
        platform::setRandomSource(source_);
    }
    ~ScopedCountingRandom() { platform::setRandomSource(nullptr); }
    ScopedCountingRandom(const ScopedCountingRandom&) = delete;
    ScopedCountingRandom& operator=(const ScopedCountingRandom&) = delete;
    [[nodiscard]] std::size_t drawn() const { return source_->drawn; }

private:
    std::shared_ptr<CountingRandom> source_;
};

}  // namespace testing_support
