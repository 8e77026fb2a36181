// The hero sheet: eight 20 x 14 cells facing right, torch held up in front. The upper body is
// the same in the idle and walk cells so the torch tip stays on (15, 1); only the legs stride.
#include "Art.h"
#include "Generator.h"

namespace assetgen {
namespace {

using art::opaque;

const std::map<char, std::uint32_t> kPalette = {
    {'K', opaque(0x1B1B24)}, {'H', opaque(0x6A4326)}, {'h', opaque(0x8A5A32)}, {'S', opaque(0xE9B38F)},
    {'s', opaque(0xC08468)}, {'T', opaque(0x3A6EA5)}, {'t', opaque(0x5A90C8)}, {'D', opaque(0x28507A)},
    {'L', opaque(0x7A5432)}, {'P', opaque(0x4A4A5C)}, {'p', opaque(0x34343F)}, {'B', opaque(0x3A2A22)},
    {'W', opaque(0x7A5230)}, {'O', opaque(0xE0702A)}, {'Y', opaque(0xFFD36A)}, {'G', opaque(0xD8DEE4)},
    {'g', opaque(0x9AA4AE)},
};

// clang-format off
// Rows 0-10, shared by the idle and walk cells.
const std::vector<std::string> kUpper = {
    "....................",
    "......KKKK.....Y....",
    ".....KhHHHK...OYO...",
    ".....KhHSSSK..KOK...",
    ".....KHSSKSK..KWK...",
    "......KHsSK...KWK...",
    ".....KtTTTKKKKSSK...",
    "....KtTTTTTTTKSSK...",
    "....KtTTTTDKKKKWK...",
    "....KtTTTTDK...K....",
    "....KLLLLLLK........",
};

// Rows 11-13 per cell: idle, then the stride (contact, down, passing, each twice with the legs
// swapped: p is the far leg).
const std::vector<std::string> kLegs[7] = {
    {"....KDTTTDK.........", ".....KpKKPK.........", "....KBBKKBBK........"},
    {"....KDTTTDK.........", "...KpK...KPK........", "..KBBK....KBBK......"},
    {"....KDTTTDK.........", "....KpK.KPK.........", "...KBBK.KBBK........"},
    {"....KDTTTDK.........", "......KPK...........", ".....KBBBK..........", },
    {"....KDTTTDK.........", "...KPK...KpK........", "..KBBK....KBBK......"},
    {"....KDTTTDK.........", "....KPK.KpK.........", "...KBBK.KBBK........"},
    {"....KDTTTDK.........", "......KpK...........", ".....KBBBK.........."},
};

// The blow: leaning in, torch lifted a pixel, a short blade thrust out low in front.
const std::vector<std::string> kStrike = {
    "...............Y....",
    ".......KKKK...OYO...",
    "......KhHHHK..KOK...",
    "......KhHSSSK.KWK...",
    "......KHSSKSK.KWK...",
    ".......KHsSK.KSSK...",
    "......KtTTTKKKSSK...",
    ".....KtTTTTTTKKWK...",
    ".....KtTTTTTKSSKggGG",
    "....KtTTTTTDKSSGGGK.",
    "....KLLLLLLLKKKgg...",
    "...KDTTTTDK.........",
    "..KpK...KPK.........",
    ".KBBK...KBBK........",
};

// clang-format on
const Producer hero("hero", [](Output& out) {
    Image sheet(160, 14);
    for (int i = 0; i < 7; ++i) {
        std::vector<std::string> rows = kUpper;
        rows.insert(rows.end(), kLegs[i].begin(), kLegs[i].end());
        sheet.blit(fromRows(kPalette, rows), 20 * i, 0);
    }
    sheet.blit(fromRows(kPalette, kStrike), 140, 0);
    out.image("hero", sheet);
});

}  // namespace
}  // namespace assetgen
