// The three forest tile sheets: a wall (a tree crown seen from above and a little from the front)
// and a floor tile that repeats without a seam.
#include <cmath>

#include "Art.h"
#include "Generator.h"

namespace assetgen {
namespace {

using art::opaque;

struct WoodPalette {
    std::uint32_t floorBase, floorDark, floorLight, speck, speckLight;
    std::uint32_t outline, dark, mid, light, highlight, underside, bark;
    bool dead = false;  // bare twigs show through the crown
};

struct Blob {
    double x, y, r;
};

// Back to front: the rear clusters first, so the front ones overlap them.
const Blob kCrown[] = {
    {4.5, 5.0, 4.0},  {10.0, 4.0, 4.4},  {15.5, 5.0, 4.0},  {7.2, 7.6, 3.6},
    {13.0, 7.4, 3.6}, {3.6, 10.0, 3.6},  {16.4, 10.0, 3.6}, {9.8, 10.2, 4.2},
    {5.8, 13.2, 3.8}, {14.2, 13.2, 3.8}, {10.0, 14.4, 3.4},
};

Image crown(const WoodPalette& p, std::uint64_t seed) {
    Image img(20, 20);
    Rng rng(seed);
    // Each level's trees differ a little in their clusters; a per-pixel jitter gives the leaves.
    std::vector<double> leaf(400);
    for (double& v : leaf)
        v = rng.next() - 0.5;
    for (const Blob& base : kCrown) {
        Blob b{base.x + (rng.next() - 0.5) * 0.8, base.y + (rng.next() - 0.5) * 0.6,
               base.r + (rng.next() - 0.5) * 0.4};
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                double nx = (x + 0.5 - b.x) / b.r, ny = (y + 0.5 - b.y) / b.r;
                double d = std::sqrt(nx * nx + ny * ny);
                if (d > 1.0) continue;
                double lit = -(nx * 0.6 + ny * 0.8) + leaf[static_cast<std::size_t>(y * 20 + x)] * 0.45;
                std::uint32_t c;
                if (d > 0.8 && ny > 0.05)
                    c = p.dark;  // the shadowed rim where a cluster meets the one behind
                else if (lit > 0.6)
                    c = p.highlight;
                else if (lit > 0.1)
                    c = p.light;
                else if (lit > -0.45)
                    c = p.mid;
                else
                    c = p.dark;
                img.at(x, y) = opaque(c);
            }
        }
    }
    if (p.dead) {
        // Bare branches fanning out from the trunk, dark against the withered crown.
        for (int b = 0; b < 6; ++b) {
            double ang = -3.14159265 * (0.12 + 0.76 * (b + rng.next() * 0.6) / 6.0);
            double x = 10.0 + (rng.next() - 0.5) * 2, y = 15.0, len = 9.0 + rng.next() * 3;
            for (double t = 0; t < len; t += 0.5) {
                double bend = (t / len) * (rng.next() - 0.5) * 0.3;
                x += std::cos(ang + bend) * 0.5;
                y += std::sin(ang + bend) * 0.5;
                int ix = static_cast<int>(x), iy = static_cast<int>(y);
                if (ix > 0 && iy > 0 && ix < 19 && iy < 19 && art::alphaOf(img.at(ix, iy)) != 0)
                    img.at(ix, iy) = opaque(t > 2.0 && t < len * 0.6 ? p.outline : p.dark);
            }
        }
    }
    // The underside: the crown's lower rows fall into shade, with a stub of trunk below.
    for (int y = 15; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (art::alphaOf(img.at(x, y)) != 0 && (y >= 16 || img.at(x, y) == opaque(p.dark)))
                img.at(x, y) = opaque(p.underside);
    for (int y = 16; y < 20; ++y)
        for (int x = 8; x < 12; ++x)
            img.at(x, y) = opaque(x == 8 || y == 19 ? p.outline : p.bark);
    // The outline sits inside the tile so neighbours overlap cleanly.
    Image mask = img;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (art::alphaOf(mask.at(x, y)) == 0) continue;
            bool edge = x == 0 || y == 0 || x == 19 || y == 19;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int ax = x + dx, ay = y + dy;
                if (ax >= 0 && ay >= 0 && ax < 20 && ay < 20 && art::alphaOf(mask.at(ax, ay)) == 0)
                    edge = true;
            }
            if (edge && !(x >= 9 && x <= 10 && y >= 16 && y < 19)) img.at(x, y) = opaque(p.outline);
        }
    }
    return img;
}

Image floorTile(const WoodPalette& p, std::uint64_t seed) {
    Image img(16, 16);
    art::PeriodicNoise coarse(seed, 16, 4), fine(seed + 1, 16, 8);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            double v = coarse.at(x, y) * 0.65 + fine.at(x, y) * 0.35;
            std::uint32_t c = v < 0.36 ? p.floorDark : v > 0.66 ? p.floorLight : p.floorBase;
            img.at(x, y) = opaque(c);
        }
    }
    // Sparse litter; positions wrap so the tile stays seamless.
    Rng rng(seed + 2);
    for (int i = 0; i < 7; ++i) {
        int x = rng.range(0, 15), y = rng.range(0, 15);
        bool lightSpeck = i % 3 == 0;
        img.at(x, y) = opaque(lightSpeck ? p.speckLight : p.speck);
        if (!lightSpeck && rng.next() < 0.2) img.at((x + 1) % 16, y) = opaque(p.speck);
    }
    return img;
}

void wood(Output& out, const char* id, const WoodPalette& p, std::uint64_t seed) {
    Image sheet(36, 20);
    sheet.blit(crown(p, seed), 0, 0);
    sheet.blit(floorTile(p, seed * 7 + 3), 20, 0);
    out.image(id, sheet);
}

const Producer terrain("terrain", [](Output& out) {
    wood(out, "wood1",
         {0x7C8A52, 0x6F7D4B, 0x889659, 0x5E6A42, 0x9AA868, 0x1C2A1A, 0x2E4A2A, 0x3F6A36, 0x5C8C48, 0x7DAA5A,
          0x24341F, 0x5A4430},
         11);
    wood(out, "wood2",
         {0x8A7650, 0x7E6B47, 0x968258, 0x665640, 0xA89468, 0x2E140A, 0x7A3418, 0xA8502A, 0xD07A34, 0xE8A050,
          0x4A2414, 0x4E3422},
         23);
    wood(out, "wood3",
         {0x6C6E78, 0x62646E, 0x767882, 0x54565F, 0x868892, 0x14121C, 0x2A2638, 0x3E3850, 0x564E6E, 0x70688A,
          0x1E1A28, 0x3A3440, true},
         37);
});

}  // namespace
}  // namespace assetgen
