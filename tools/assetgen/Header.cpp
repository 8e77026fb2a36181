// The header frame laid over the health bar (left), the torch bar (right) and the way-rune strip
// below the centre knot. Rows 7-8 stay open where the bars run.
#include "Art.h"
#include "Generator.h"

namespace assetgen {
namespace {

using art::fillRect;
using art::opaque;

constexpr std::uint32_t kDark = opaque(0x2B3038);
constexpr std::uint32_t kMid = opaque(0x5A6470);
constexpr std::uint32_t kLight = opaque(0xC9D1D6);
constexpr std::uint32_t kChannel = opaque(0x15181E);
constexpr std::uint32_t kSocket = opaque(0x262C35);

Image pattern() {
    Image img(144, 22);
    // The two bar frames: a dark line above and below the window, a lit edge outside them.
    for (int x0 : {1, 73}) {
        fillRect(img, x0 + 1, 5, 68, 1, kMid);
        fillRect(img, x0, 6, 70, 1, kDark);
        fillRect(img, x0, 9, 70, 1, kDark);
        fillRect(img, x0 + 1, 10, 68, 1, kMid);
    }
    fillRect(img, 2, 5, 66, 1, kLight);
    fillRect(img, 76, 5, 66, 1, kLight);
    // End caps.
    for (int x0 : {0, 141}) {
        fillRect(img, x0, 5, 3, 6, kDark);
        fillRect(img, x0 + 1, 6, 1, 4, kMid);
        img.at(x0 + 1, 6) = kLight;
    }
    fillRect(img, 2, 7, 68, 2, 0);
    fillRect(img, 74, 7, 68, 2, 0);

    // The centre knot: a gem the bars run into, hanging the rune channel below it.
    // clang-format off
    const std::vector<std::string> knot = {
        "....KK....",
        "...KlmK...",
        "..KlLmmK..",
        ".KlLLmmdK.",
        "KlLLmmmddK",
        ".KLmmmmdK.",
        "...KmdK...",
        "...KmdK...",
        ".KmmmmddK.",
        "KmmmmdddmK",
        ".KmmdddmK.",
        "..KmddmK..",
        "...KddK...",
    };
    img.blit(fromRows({{'K', kDark}, {'m', kMid}, {'l', kLight}, {'L', opaque(0xE8EEF0)}, {'d', opaque(0x414A55)}},
                      knot),
             67, 1);

    // clang-format on
    // The rune channel: a dark groove with five sockets where the way-rune strip glows.
    fillRect(img, 60, 14, 24, 7, kDark);
    fillRect(img, 61, 15, 22, 5, kChannel);
    fillRect(img, 61, 20, 22, 1, kMid);
    for (int i = 0; i < 5; ++i)
        fillRect(img, 63 + 4 * i, 16, 2, 2, kSocket);
    for (int x0 : {57, 84}) {
        fillRect(img, x0, 15, 3, 5, kDark);
        fillRect(img, x0 + 1, 16, 1, 3, kMid);
    }

    // clang-format off
    // Small marks naming the bars: a heart over health, a flame over the torch.
    Image heart = fromRows({{'K', kDark}, {'R', opaque(0x996B6B)}, {'r', opaque(0xC89494)}},
                           {".K.K.", "KrRRK", "KRRRK", ".KRK.", "..K.."});
    Image flame = fromRows({{'K', kDark}, {'Y', opaque(0xF0E8C0)}, {'O', opaque(0xE08A3A)}},
                           {"..K..", ".KOK.", "KOYOK", "KOYOK", ".KKK."});
    img.blit(heart, 59, 0);
    img.blit(flame, 80, 0);
    // clang-format on
    return img;
}

const Producer header("header", [](Output& out) { out.image("pattern", pattern()); });

}  // namespace
}  // namespace assetgen
