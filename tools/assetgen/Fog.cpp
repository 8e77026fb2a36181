// Pictures drawn with smoothing: every pixel carries the same colour and only alpha varies, so
// linear filtering never pulls a dark fringe out of the transparent ones.
#include <cmath>

#include "Art.h"
#include "Generator.h"

namespace assetgen {
namespace {

constexpr std::uint32_t kFog = 0xA1ADB3;

// The clearing: clear over the 7 x 7 cells around the hero, thickening into full fog at the edge.
// The distance is a rounded square (an 8-norm) so the corner cells stay mostly in view.
Image fog3() {
    Image img(128, 128);
    art::PeriodicNoise wisps(71, 128, 16);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            double dx = std::abs(x + 0.5 - 64), dy = std::abs(y + 0.5 - 64);
            double r = std::pow(std::pow(dx, 8) + std::pow(dy, 8), 1.0 / 8);
            // A little unevenness in the edge so it reads as mist rather than a frame.
            double a = art::smoothstep(50.5, 62.0, r + (wisps.at(x, y) - 0.5) * 3.0);
            bool ring = x < 2 || y < 2 || x >= 126 || y >= 126;
            img.at(x, y) = art::withAlpha(kFog, ring || r >= 62 ? 1.0 : a);
        }
    }
    return img;
}

Image swirl(int size, std::uint32_t rgb, double maxAlpha, double twist) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.at(x, y) = art::withAlpha(rgb, maxAlpha * art::spiralAlpha(size, x, y, twist));
    return img;
}

const Producer fog("fog", [](Output& out) {
    out.image("fog3", fog3());
    out.image("swirl", swirl(16, 0xE4EAEC, 0.6, 0.55));
    out.image("monster_swirl", swirl(12, 0x2A1E36, 0.5, 0.8));
});

}  // namespace
}  // namespace assetgen
