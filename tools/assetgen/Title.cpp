// The title screen: the game's name with its two labels, the hero raising his torch, and the
// strip of ground he stands on.
#include "Art.h"
#include "Font.h"
#include "Generator.h"

namespace assetgen {
namespace {

using art::fillRect;
using art::opaque;

// The colour of the label text; label draws every menu word with it.
constexpr std::uint32_t kInk = opaque(0x2A2630);

// Facing the viewer and a little to the left, the torch lifted to the picture's top-left corner
// where the flames start.
// clang-format off
const std::vector<std::string> kTitleHero = {
    "KYFYK...................................",
    "KOYOK...................................",
    "KoOoK...................................",
    ".KWwK...................................",
    ".KWwK...................................",
    "..KWwK..................................",
    "..KWwK..................................",
    "...KWwK.................................",
    "...KWwK.................................",
    "....KWwK................................",
    "....KWwK................................",
    "...KKWwKK...............................",
    "..KSSWwSsK..............................",
    "..KSSSSSsK..............................",
    "..KsSSSSsK...........KKKKK..............",
    "...KssssK..........KKhhhHHKK............",
    "...KtTTDK.........KhhHHHhHHHK...........",
    "....KtTTDK.......KhhHHHHHhHHHK..........",
    "....KtTTTDK......KhHHhHHHHHHHHK.........",
    ".....KtTTDK.....KhHSSSSHHHHHHHK.........",
    ".....KtTTTDK....KSSSSSSSsHHHHHK.........",
    "......KtTTDK....KSKSSKSssHHHHHK.........",
    "......KtTTTDK..KSSSSSSSssHHHHK..........",
    ".......KtTTDK...KSSmmSsssHHHHK..........",
    ".......KtTTTDK..KsSSSSsssHHHK...........",
    "........KtTTDK...KKsssssKKKK............",
    "........KtTTTDK....KsssK................",
    ".........KtTTTDKKKKctttcKKK.............",
    "..........KtTTTTtttTTTTTTDDK............",
    "...........KtTTTTTTTTTTTTDDDK...........",
    "............KtTTTTTTTTTTTDDDK...........",
    "............KtTTTTTTTDTTTDDKDK..........",
    "............KtTTTTTTTDTTTDDKDDK.........",
    "............KtTTTTTTTDTTTTDKDDK.........",
    "............KtTTTTTTTDTTTTDKDDK.........",
    "............KtTTTTTTTDTTTTDKDDK.........",
    "............KtTTTTTTTDTTTDDKDDK.........",
    "............KtTTTTTTTDTTTDDKDDK.........",
    "............KtTTTTTTTDTTTDDKDDK.........",
    "............KLLLLLLlllLLLLLKDDK.........",
    "............KLLLLLLlLlLLLLLKDDK.........",
    "............KtTTTTTTTDTTTDDKsSK.........",
    "...........KtTTTTTTTTDTTTTDDKSsK........",
    "...........KtTTTTTTTDTTTTTDDKKK.........",
    "..........KtTTTTTTTTDTTTTTTDDK..........",
    "..........KtTTTTTTTDTTTTTTTDDK..........",
    "..........KKDDDKKKKKKKKKDDDKKK..........",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    "..............KqPPPpK.KPPppK............",
    ".............KbbbbbbK.KbbbbbK...........",
    ".............KbBBBBBK.KbBBBBK...........",
    "............KbBBBBBBK.KbBBBBBK..........",
    "...........KbBBBBBBBK.KbBBBBBBK.........",
    "...........KbBBBBBBBK.KbBBBBBBK.........",
    "...........KKKKKKKKKK.KKKKKKKKK.........",
};

// clang-format on
Image titleHero() {
    // H, h, S, s, T, t, D, L, P, p, B, W and Y have the same values as in the hero sheet's
    // palette, so the two pictures of the hero match; K and O differ.
    return fromRows(
        {{'K', opaque(0x1E1C24)}, {'H', opaque(0x6A4326)}, {'h', opaque(0x8A5A32)}, {'S', opaque(0xE9B38F)},
         {'s', opaque(0xC08468)}, {'T', opaque(0x3A6EA5)}, {'t', opaque(0x5A90C8)}, {'D', opaque(0x28507A)},
         {'L', opaque(0x7A5432)}, {'l', opaque(0xC9A050)}, {'P', opaque(0x4A4A5C)}, {'p', opaque(0x34343F)},
         {'B', opaque(0x3A2A22)}, {'b', opaque(0x5A4232)}, {'W', opaque(0x7A5230)}, {'w', opaque(0x5A3A22)},
         {'O', opaque(0xB36B2E)}, {'o', opaque(0x6B3A1E)}, {'Y', opaque(0xFFD36A)}, {'F', opaque(0xFFF2B8)},
         {'m', opaque(0xA85A50)}, {'c', opaque(0x8AB4DC)}, {'q', opaque(0x62627A)}},
        kTitleHero);
}

// clang-format off
Image ground() {
    // Only the top two rows have gaps, for the tufts; rows 2 to 7 fill all 16 columns.
    return fromRows({{'g', opaque(0x7F8C80)}, {'G', opaque(0x6E7A73)}, {'s', opaque(0x5A6660)},
                     {'S', opaque(0x68746E)}, {'d', opaque(0x4A5550)}, {'D', opaque(0x3D4541)}},
                    {
                        "..g.......g..G..",
                        ".gGg..g..gGg.Gg.",
                        "sssSssssssSsssss",
                        "ssssssSsssssssSs",
                        "sSssssssssssSsss",
                        "ssssdsssssSsssds",
                        "DdDDDDDdDDDDDdDD",
                        "DDDDDDDDDDDDDDDD",
                    });
}

// clang-format on
// A key cap with its key's name in small print.
Image keyCap(const char* key) {
    const Font& small = Font::small();
    // Two pixels of margin on either side of the text: a key whose text is 5 wide gives a 9-wide
    // cap.
    Image cap(small.width(key) + 4, 7);
    // This rectangle is inset by a column and the one below by a row, so the four corner pixels
    // stay empty and the cap looks rounded.
    fillRect(cap, 1, 0, cap.width - 2, 7, opaque(0x3A3F4A));
    fillRect(cap, 0, 1, cap.width, 5, opaque(0x3A3F4A));
    // A darker bottom row between the corners gives the cap some depth.
    fillRect(cap, 1, 6, cap.width - 2, 1, opaque(0x23262E));
    small.draw(cap, 2, 1, key, opaque(0xE4E8EA));
    return cap;
}

// A label right-aligned to column `right`, its key cap before it.
void label(Image& img, int right, int top, const char* key, const char* text) {
    const Font& large = Font::large();
    // The +1 makes `right` the last column the text covers: text 30 wide with right 60 starts at
    // 31 and ends at 60.
    int x = right - large.width(text) + 1;
    large.draw(img, x, top, text, kInk);
    Image cap = keyCap(key);
    // The cap ends three columns before the text, so columns x-3 to x-1 stay empty.
    img.blit(cap, x - 3 - cap.width, top);
}

// The name in tall hand-cut capitals.
// clang-format off
const std::vector<std::string> kName = {
    "###.....###....#####....########..###.....",
    "###.....###...#######...########..###.....",
    "###.....###..###...###..###.......###.....",
    "###.....###..###...###..###.......###.....",
    "###.....###..###...###..###.......###.....",
    "###.....###..###...###..###.......###.....",
    ".###...###...###...###..###.......###.....",
    ".###...###...#########..######....###.....",
    ".###...###...#########..######....###.....",
    "..###.###....###...###..###.......###.....",
    "..###.###....###...###..###.......###.....",
    "..###.###....###...###..###.......###.....",
    "...#####.....###...###..###.......###.....",
    "...#####.....###...###..###.......###.....",
    "....###......###...###..########..########",
    "....###......###...###..########..########",
};

// clang-format on
Image title() {
    Image img(62, 60);
    // Dark letters lit from below and the left, where the hero's torch burns.
    Image letters = fromRows({{'#', opaque(0)}}, kName);
    // With kName's 42 x 16 letters, shaded is 44 x 18: one spare pixel on each side for the
    // outline.
    Image shaded(letters.width + 2, letters.height + 2);
    // Positions outside the letters count as empty, so the edge tests below treat the picture's
    // border as open.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < letters.width && y < letters.height &&
               art::alphaOf(letters.at(x, y)) != 0;
    };
    for (int y = 0; y < letters.height; ++y)
        for (int x = 0; x < letters.width; ++x) {
            if (!solid(x, y)) continue;
            // t runs from 0 on the top row to 1 on the bottom row, that is y / 15 for the 16 rows.
            double t = static_cast<double>(y) / (letters.height - 1);
            std::uint32_t c = art::mix(0x2A2430, 0x5A3428, t);
            // The edge tests are checked in order: a left edge gets its own gradient, otherwise a
            // bottom edge gets one fixed colour, otherwise a top edge gets another. A pixel on
            // both a left and a top edge takes the left gradient.
            if (!solid(x - 1, y))
                c = art::mix(0x7A5040, 0xE09048, t);
            else if (!solid(x, y + 1))
                c = opaque(0xE0A050);
            else if (!solid(x, y - 1))
                c = opaque(0x4A4250);
            // Shifted by one into the larger image, so the outline has room on every side.
            shaded.at(x + 1, y + 1) = c;
        }
    art::outline(shaded, opaque(0x15121A));
    // (62 - 44) / 2 = 9, which centres the shaded name.
    int x0 = (62 - shaded.width) / 2;
    img.blit(shaded, x0, 6);
    // An ember rule under the name.
    int ruleY = 6 + shaded.height + 5;
    // With shaded 18 tall, the rule lies on row 6 + 18 + 5 = 29. Columns 8 to 53 centre it in the
    // 62-wide image, around 30.5.
    fillRect(img, 8, ruleY, 46, 1, opaque(0x5A6470));
    // A dark cross that frames the ember, centred on columns 30 and 31 like the rule. The orange
    // core and its single yellow pixel are drawn over it, so this order matters.
    fillRect(img, 29, ruleY - 1, 4, 3, opaque(0x2A2630));
    fillRect(img, 30, ruleY - 2, 2, 5, opaque(0x2A2630));
    fillRect(img, 30, ruleY - 1, 2, 3, opaque(0xE0702A));
    img.at(30, ruleY - 1) = opaque(0xFFD36A);

    // Both labels end at column 60 and sit 11 rows apart; each 7-row key cap shares its label's
    // top row.
    label(img, 60, 40, "F1", "NEW GAME");
    label(img, 60, 51, "F2", "SOUND");
    return img;
}

// Three separate images are written; the hero and the ground are not drawn into the title picture
// here.
const Producer titleScreen("title", [](Output& out) {
    out.image("title", title());
    out.image("title_hero", titleHero());
    out.image("ground", ground());
});

}  // namespace
}  // namespace assetgen
