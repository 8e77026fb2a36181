/*
 * Implements pictures, pixel rows, the random generator and the producer registry. Each static
 * Producer object appends itself to one shared list, and producers() returns that list.
 */
#include "Generator.h"

#include <stdexcept>

namespace assetgen {

Image::Image(int w, int h, std::uint32_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

void Image::blit(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= width || dy >= height) continue;
            std::uint32_t p = src.at(sx, sy);
            // Only fully transparent pixels are skipped; partly transparent ones replace the
            // destination without blending.
            if ((p >> 24) != 0) at(dx, dy) = p;
        }
    }
}

Image fromRows(const std::map<char, std::uint32_t>& palette, const std::vector<std::string>& rows) {
    // An empty row list gives a 0 x 0 image.
    Image img(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < img.height; ++y) {
        if (static_cast<int>(rows[static_cast<std::size_t>(y)].size()) != img.width)
            throw std::runtime_error("pixel rows of unequal length");
        for (int x = 0; x < img.width; ++x) {
            char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // The palette is searched first, so it may give '.' or ' ' a colour.
            auto it = palette.find(c);
            if (it != palette.end()) {
                img.at(x, y) = it->second;
            } else if (c == '.' || c == ' ') {
                img.at(x, y) = 0;
            } else {
                throw std::runtime_error(std::string("pixel character not in palette: ") + c);
            }
        }
    }
    return img;
}

std::uint64_t Rng::nextU64() {
    // Each call advances the state by a fixed step and scrambles it with shifts and multiplies, so
    // outputs depend only on seed and call count.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {
std::vector<std::pair<std::string, ProducerFn>>& registry() {
    // A function-local static is built on first use, so Producer constructors running during other
    // files' static initialisation always find it ready.
    static std::vector<std::pair<std::string, ProducerFn>> r;
    return r;
}
}  // namespace

Producer::Producer(const char* name, ProducerFn fn) {
    registry().emplace_back(name, std::move(fn));
}

const std::vector<std::pair<std::string, ProducerFn>>& producers() {
    return registry();
}

}  // namespace assetgen
