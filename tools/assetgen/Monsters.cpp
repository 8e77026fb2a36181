// The monster sheet: two columns (plain, boss) by three rows (weak, normal, strong card). The
// card is a badge of pips above the head, symmetric about the cell's centre line so it reads the
// same when the sprite is mirrored; the pose backs it up (cowering, standing, claws raised).
#include "Art.h"
#include "Generator.h"

namespace assetgen {
namespace {

using art::opaque;

constexpr std::uint32_t kOutline = 0x120C18;

struct Card {
    std::uint32_t light, base;
    std::vector<std::string> badge;  // rows 0-2
};

// clang-format off
const Card kCards[3] = {
    {0xB4F08C, 0x62C040, {"....KcdK....", "....KCCK....", ".....KK....."}},
    {0xFFE080, 0xE8B030, {"..KcdKKcdK..", "..KCCKKCCK..", "...KK..KK..."}},
    {0xFF9A8A, 0xF03838, {"KcdKKcdKKcdK", "KCCKKCCKKCCK", ".KK..KK..KK."}},
};

// Bodies, rows 3-14, facing right. K outline, B body, b shade, h rim light, E eye, W tooth,
// M open mouth, H horn.
const std::vector<std::string> kPlain[3] = {
    {
        "............",
        "............",
        "............",
        "...K....K...",
        "..KhK..KBK..",
        ".KhBBKKBBBK.",
        ".KBBBBBEBEK.",
        "KbKBBBBBBBKK",
        "KbbKBBBBBKbK",
        ".KbbbBBBbbK.",
        ".KbKbbbbKbK.",
        "..KK.KKK.KK.",
    },
    {
        "...K....K...",
        "...KK..KK...",
        "..KhBKKBBK..",
        ".KhBBBBBBBK.",
        ".KBBBBBEBEK.",
        ".KBBBBBBBBK.",
        "KbKBBBBWBWKK",
        "KbKBBBBBBBKb",
        ".KKbBBBBBbKK",
        "..KbbbbbbbK.",
        "..KbK..KbK..",
        "..KKK..KKK..",
    },
    {
        "KK.K....K.KK",
        "KbKKK..KKKbK",
        ".KbKhKKBBKbK",
        "..KhBBBBBBK.",
        ".KBBBBBEBEK.",
        ".KBBBBBMWMK.",
        ".KBBBBBMMMK.",
        ".KbBBBBBBBK.",
        "..KbBBBBBbK.",
        "..KbbbbbbbK.",
        ".KbbK..KbbK.",
        ".KKKK..KKKK.",
    },
};

const std::vector<std::string> kBoss[3] = {
    {
        "............",
        "............",
        "..H......H..",
        "..KH....HK..",
        ".KhHKKKKHBK.",
        "KhBBBBBBBBBK",
        "KBBBBBBEBBEK",
        "KbKBBBBBBBKK",
        "KbbKBBBBBKbK",
        ".KbbbBBBbbK.",
        ".KbKbbbbKbK.",
        "..KK.KKK.KK.",
    },
    {
        ".H........H.",
        ".KH......HK.",
        "..KHKKKKHK..",
        ".KhBBBBBBBK.",
        "KhBBBBBEBBEK",
        "KBBBBBBBBBBK",
        "KbKBBBBWBWKK",
        "KbKBBBBBBBKb",
        "KbKbBBBBBbKb",
        ".KKbbbbbbbKK",
        "..KbbK.KbbK.",
        "..KKKK.KKKK.",
    },
    {
        "H.KH....HK.H",
        "KHKKH..HKKHK",
        "KbKhKKKKBKbK",
        ".KhBBBBBBBK.",
        "KhBBBBBEBBEK",
        "KBBBBBBMWMWK",
        "KBBBBBBMMMMK",
        "KbBBBBBBBBBK",
        ".KbBBBBBBbK.",
        ".KbbbbbbbbK.",
        "KbbbK..KbbbK",
        "KKKKK..KKKKK",
    },
};

// clang-format on
Image cell(const Card& card, const std::vector<std::string>& body, bool boss) {
    std::map<char, std::uint32_t> pal = {
        {'K', opaque(kOutline)},
        {'C', opaque(card.base)},
        {'c', opaque(card.light)},
        {'d', opaque(card.light)},
        {'E', opaque(0xF6D25A)},
        {'W', opaque(0xE8E0D0)},
        {'M', opaque(0x5A0E1A)},
        {'H', opaque(0xD8CCB0)},
        {'B', opaque(boss ? 0x7A1E1E : 0x40304F)},
        {'b', opaque(boss ? 0x4E1212 : 0x2A1E36)},
        {'h', opaque(boss ? 0xA03A32 : 0x5E4A72)},
    };
    std::vector<std::string> rows = card.badge;
    rows.insert(rows.end(), body.begin(), body.end());
    return fromRows(pal, rows);
}

const Producer monsters("monsters", [](Output& out) {
    Image sheet(24, 45);
    for (int c = 0; c < 3; ++c) {
        sheet.blit(cell(kCards[c], kPlain[c], false), 0, 15 * c);
        sheet.blit(cell(kCards[c], kBoss[c], true), 12, 15 * c);
    }
    out.image("monsters", sheet);
});

}  // namespace
}  // namespace assetgen
