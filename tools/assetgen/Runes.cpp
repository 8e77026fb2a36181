// The three runes, drawn additively over the floor: dark saturated colours that glow, never
// white. Fire is a flame, blood a drop, way a guiding star.
#include "Art.h"
#include "Generator.h"

namespace assetgen {
namespace {

using art::opaque;

// Each rune picture uses only the letters r, R and Y, mapped here to the rim, core and hot
// colours, so one small scheme serves all three runes and each call changes only the colours and
// the rows.
Image rune(std::uint32_t rim, std::uint32_t core, std::uint32_t hot, const std::vector<std::string>& rows) {
    return fromRows({{'r', opaque(rim)}, {'R', opaque(core)}, {'Y', opaque(hot)}}, rows);
}

// clang-format off
const Producer runes("runes", [](Output& out) {
    // Three 7 x 9 rune cells side by side: fire at x 0, blood at x 7 and way at x 14, which gives
    // the 3 x 7 = 21 by 9 sheet.
    Image sheet(21, 9);
    sheet.blit(rune(0x4A1A00, 0x9A4406, 0xD8801A,
                    {
                        "...r...",
                        "...rr..",
                        "..rRr.r",
                        ".rRRrrr",
                        ".rRYRRr",
                        "rRYYYRr",
                        "rRYYYRr",
                        ".rRYRr.",
                        "..rrr..",
                    }),
               0, 0);
    // The cells don't overlap, so the order of the three blits doesn't change the sheet.
    sheet.blit(rune(0x44000C, 0x900818, 0xC81428,
                    {
                        "...r...",
                        "...r...",
                        "..rRr..",
                        "..rRr..",
                        ".rRYRr.",
                        "rRYRRRr",
                        "rRYRRRr",
                        ".rRRRr.",
                        "..rrr..",
                    }),
               7, 0);
    // The way star is the only one of the three that is symmetric top to bottom about its middle
    // row.
    sheet.blit(rune(0x06284A, 0x16609A, 0x3A9CD8,
                    {
                        "...r...",
                        "...R...",
                        "..rYr..",
                        ".rRYRr.",
                        "rRYYYRr",
                        ".rRYRr.",
                        "..rYr..",
                        "...R...",
                        "...r...",
                    }),
               14, 0);
    out.image("runes", sheet);
});

// clang-format on
}  // namespace
}  // namespace assetgen
