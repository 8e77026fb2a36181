// The pictures of the two endings and of the victory.
#include <cmath>

#include "Art.h"
#include "Font.h"
#include "Generator.h"

namespace assetgen {
namespace {

using art::opaque;

// A heading in the large font at twice its size, shaded from `top` to `bottom`, with a lit top
// edge and a dark outline.
Image heading(const char* text, std::uint32_t top, std::uint32_t bottom, std::uint32_t edge,
              std::uint32_t rim) {
    const Font& large = Font::large();
    Image ink = large.renderBold(text, opaque(0), 2);
    Image out(ink.width + 2, ink.height + 2);
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            if (art::alphaOf(ink.at(x, y)) == 0) continue;
            bool lit = y == 0 || art::alphaOf(ink.at(x, y - 1)) == 0;
            out.at(x + 1, y + 1) = lit ? opaque(edge) : art::mix(top, bottom, y / (ink.height - 1.0));
        }
    art::outline(out, opaque(rim));
    return out;
}

Image ending(const char* title, const char* line, std::uint32_t top, std::uint32_t bottom, std::uint32_t edge,
             std::uint32_t rim) {
    Image img(120, 32);
    Image head = heading(title, top, bottom, edge, rim);
    img.blit(head, (120 - head.width) / 2, 1);
    const Font& large = Font::large();
    large.draw(img, (120 - large.width(line)) / 2, 22, line, opaque(0x3A3F44));
    return img;
}

// The sky plate: flat blue, with the words and a rising sun cut out so the gold behind shows.
Image blueSky() {
    constexpr std::uint32_t kBlue = opaque(0x478FB3);
    Image img(120, 64, kBlue);
    const Font& large = Font::large();
    auto cut = [&](const char* text, int scale, int y) {
        Image ink =
            scale > 1 ? large.renderBold(text, opaque(0), scale) : large.render(text, opaque(0), scale);
        int w = ink.width;
        int x0 = (120 - w) / 2;
        for (int yy = 0; yy < ink.height; ++yy)
            for (int xx = 0; xx < ink.width; ++xx)
                if (art::alphaOf(ink.at(xx, yy)) != 0) img.at(x0 + xx, y + yy) = 0;
    };
    cut("VICTORY", 2, 8);
    cut("BLUE SKY AT LAST", 1, 28);
    // The sun rising over the bottom edge, with short rays.
    for (int y = 40; y < 62; ++y)
        for (int x = 1; x < 119; ++x) {
            double dx = x + 0.5 - 60, dy = y + 0.5 - 62;
            double r = std::sqrt(dx * dx + dy * dy);
            double ang = std::atan2(-dy, dx);
            bool disc = r < 9.0;
            bool ray = r > 11.5 && r < 18.5 && ang > 0.1 && ang < M_PI - 0.1 &&
                       std::fmod(ang + M_PI / 14, M_PI / 7) < 0.11;
            if (disc || ray) img.at(x, y) = 0;
        }
    return img;
}

const Producer screens("screens", [](Output& out) {
    out.image("defeated", ending("DEFEATED", "YOUR HEALTH RAN OUT", 0x8A2E2A, 0x4A1416, 0xC8584A, 0x220C0E));
    out.image("fire_is_gone",
              ending("DARKNESS", "YOUR TORCH WENT OUT", 0x4A4048, 0x1E1A20, 0x7A6A60, 0x120F14));
    out.image("blue_sky", blueSky());
});

}  // namespace
}  // namespace assetgen
