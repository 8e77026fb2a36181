// Checks the generated pictures and sounds against what the game's code relies on: sizes, cell
// layouts, transparent and opaque areas, colours of smoothed pictures, and the sound formats.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/Manifest.h"
#include "platform/sdl/SdlAssetLoader.h"
#include "platform/sdl/SdlAudio.h"
#include "support/LogCapture.h"
#include "support/ScopedAssets.h"

namespace {

// CTest runs the suites inside <build>/tests, so the build folder is one up when the variable
// is not set.
std::string assetDir() {
    // An empty variable counts as unset, so the relative fallback is used.
    const char* build = std::getenv("VAEL_BUILD_DIR");
    // Always ends in a slash, so subfolders and ids are appended directly.
    return std::string(build && *build ? build : "..") + "/bin/assets/";
}

// A decoded picture in row-major order: pixel (x, y) is px[y * w + x].
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // 0xAARRGGBB
    [[nodiscard]] std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    // Alpha is the top byte of the ARGB word: 0 is clear, 255 opaque.
    [[nodiscard]] int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
    [[nodiscard]] std::uint32_t rgb(int x, int y) const { return at(x, y) & 0xFFFFFFu; }
    // True when every pixel of the rectangle passes `test`.
    [[nodiscard]] bool all(int x0, int y0, int rw, int rh, const std::function<bool(int, int)>& test) const {
        // Stops at the first failing pixel; a rectangle of zero width or height passes.
        for (int y = y0; y < y0 + rh; ++y)
            for (int x = x0; x < x0 + rw; ++x)
                if (!test(x, y)) return false;
        return true;
    }
    // True when at least one pixel of the rectangle is not fully clear; an empty rectangle has no
    // ink.
    [[nodiscard]] bool anyInk(int x0, int y0, int rw, int rh) const {
        return !all(x0, y0, rw, rh, [&](int x, int y) { return alpha(x, y) == 0; });
    }
};

// Loads a generated PNG; fails the test when it is missing or not 8-bit RGBA.
std::optional<Picture> loadPicture(const std::string& id) {
    std::string path = assetDir() + "images/" + id + ".png";
    // Owned with SDL_FreeSurface as deleter, so every return frees the surface.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) {
        ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
        return std::nullopt;
    }
    // Checks the file's own format before conversion, which would otherwise hide a 3-byte or
    // paletted file.
    EXPECT_EQ(raw->format->BytesPerPixel, 4) << id;
    EXPECT_NE(raw->format->Amask, 0u) << id << " has no alpha channel";
    // Converted to ARGB8888 so each pixel reads as one 0xAARRGGBB word.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    Picture p;
    p.w = s->w;
    p.h = s->h;
    // Copied row by row because `pitch` may be larger than w * 4.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 y * s->pitch);
        p.px.insert(p.px.end(), row, row + s->w);
    }
    return p;
}

// The parts of a WAV file the tests check: the fmt chunk's format tag, channel count, sample rate
// and bit depth, and the data chunk as 16-bit samples.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads `bytes` bytes at `at` as a little-endian number, starting from the last byte: 0x44 0xAC
// 0x00 0x00 gives 0xAC44 = 44100.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::optional<Wav> loadWav(const std::string& id) {
    // A missing file gives an empty string, which fails the header check below.
    std::ifstream in(assetDir() + "sounds/" + id + ".wav", std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // RIFF header: "RIFF", a 4-byte size, then "WAVE"; chunks begin at byte 12.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        ADD_FAILURE() << id << ".wav is missing or not a RIFF/WAVE file";
        return std::nullopt;
    }
    Wav w;
    // Each chunk has a 4-byte tag and a 4-byte length before its body; the walk stops once fewer
    // than 8 bytes remain for a header.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string tag = b.substr(at, 4);
        std::size_t len = le(b, at + 4, 4);
        if (tag == "fmt ") {
            // Offsets within the fmt body, which starts 8 bytes into the chunk: format tag at 0,
            // channels at 2, rate at 4, bits per sample at 14.
            w.format = static_cast<int>(le(b, at + 8, 2));
            w.channels = static_cast<int>(le(b, at + 10, 2));
            w.rate = static_cast<int>(le(b, at + 12, 4));
            w.bits = static_cast<int>(le(b, at + 22, 2));
        } else if (tag == "data") {
            // Whole 16-bit samples only, and never past the end of the file even when the stated
            // length runs over it.
            for (std::size_t i = 0; i + 1 < len && at + 8 + i + 1 < b.size(); i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le(b, at + 8 + i, 2)));
        }
        // Bodies are padded to an even length, so an odd length skips one byte more.
        at += 8 + len + (len & 1);
    }
    return w;
}

// Decibels against full scale 32768: 16384 gives about -6.02 dB; the floor at 1e-9 keeps silence
// at a large negative value and never takes the log of zero.
double dbfs(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-9) / 32768.0);
}

// Largest absolute sample in [from, to), with `to` clipped to the size; an empty range gives 0.
int peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

// A tile repeats without a seam when its wrap-around edge changes colour no more often than the
// busiest edge inside it.
bool seamless(const Picture& p, int x0, int y0, int w, int h, bool vertical) {
    int n = vertical ? h : w, worstInside = 0, acrossWrap = 0;
    for (int edge = 0; edge < n; ++edge) {
        int changes = 0;
        for (int i = 0; i < (vertical ? w : h); ++i) {
            int a = edge, b = (edge + 1) % n;
            std::uint32_t pa = vertical ? p.at(x0 + i, y0 + a) : p.at(x0 + a, y0 + i);
            std::uint32_t pb = vertical ? p.at(x0 + i, y0 + b) : p.at(x0 + b, y0 + i);
            changes += pa != pb;
        }
        // For the 16-wide ground tile checked across columns: 15 inside pairs, then the pair (15,
        // 0), whose count of differing pixels may not exceed the worst inside pair.
        if (edge == n - 1)
            acrossWrap = changes;
        else
            worstInside = std::max(worstInside, changes);
    }
    return acrossWrap <= worstInside;
}

class AssetContract : public ::testing::Test {
protected:
    // SDL_image's PNG support is started once for the suite, before any picture loads.
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

TEST_F(AssetContract, PicturesHaveTheirSizes) {
    // Expected width and height of each picture, in pixels.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"wood1", {36, 20}},     {"wood2", {36, 20}},         {"wood3", {36, 20}},
        {"fog3", {128, 128}},    {"pattern", {144, 22}},      {"runes", {21, 9}},
        {"monsters", {24, 45}},  {"monster_swirl", {12, 12}}, {"hero", {160, 14}},
        {"swirl", {16, 16}},     {"title", {62, 60}},         {"title_hero", {40, 64}},
        {"ground", {16, 8}},     {"defeated", {120, 32}},     {"fire_is_gone", {120, 32}},
        {"blue_sky", {120, 64}},
    };
    for (const auto& [id, size] : sizes) {
        auto p = loadPicture(id);
        // A failed load has already been reported, so the size checks are skipped.
        if (!p) continue;
        EXPECT_EQ(p->w, size.first) << id;
        EXPECT_EQ(p->h, size.second) << id;
    }
}

TEST_F(AssetContract, WoodSheetsHoldAWallAndASeamlessOpaqueFloor) {
    for (const char* id : {"wood1", "wood2", "wood3"}) {
        auto p = loadPicture(id);
        // The layout checks assume 36 x 20; a wrong size is left to the size test.
        if (!p || p->w != 36 || p->h != 20) continue;
        // The floor cell at (20, 0), 16 x 16, the second rectangle the terrain cuts from the
        // sheet, must be fully opaque.
        EXPECT_TRUE(p->all(20, 0, 16, 16, [&](int x, int y) { return p->alpha(x, y) == 255; }))
            << id << " floor";
        // Rows 16 to 19 under the floor cell are unused and must be clear.
        EXPECT_TRUE(p->all(20, 16, 16, 4, [&](int x, int y) { return p->alpha(x, y) == 0; }))
            << id << " unused";
        // The wall is solid over the middle of its cell; only its rounded edges let floor show.
        EXPECT_TRUE(p->all(3, 4, 14, 10, [&](int x, int y) { return p->alpha(x, y) == 255; }))
            << id << " wall";
    }
    // One palette per level: the three floors differ.
    auto a = loadPicture("wood1"), b = loadPicture("wood2"), c = loadPicture("wood3");
    // Sampled at (28, 8), inside the floor cell; only neighbouring levels are compared, so wood1
    // and wood3 are never compared directly.
    if (a && b && c) {
        EXPECT_NE(a->at(28, 8), b->at(28, 8));
        EXPECT_NE(b->at(28, 8), c->at(28, 8));
    }
}

// Smoothed pictures carry one colour in every pixel and vary only alpha.
TEST_F(AssetContract, SmoothedPicturesHaveOneColourAndEmptyCorners) {
    // Highest alpha allowed per picture: the swirls stay below opaque, while fog may reach 255.
    const std::map<std::string, int> maxAlpha = {{"swirl", 170}, {"monster_swirl", 170}, {"fog3", 255}};
    for (const auto& [id, top] : maxAlpha) {
        auto p = loadPicture(id);
        if (!p) continue;
        std::set<std::uint32_t> colours;
        int highest = 0;
        for (auto px : p->px) {
            // Colour without alpha; the set must end with one entry.
            colours.insert(px & 0xFFFFFFu);
            highest = std::max(highest, static_cast<int>(px >> 24));
        }
        EXPECT_EQ(colours.size(), 1u) << id;
        EXPECT_LE(highest, top) << id;
        // At least one pixel above alpha 40, so a picture too faint to see fails.
        EXPECT_GT(highest, 40) << id << " is invisible";
        // Fog is exempt from the clear corners: its border must be opaque, as the next test
        // requires.
        if (id != "fog3") {
            for (auto [x, y] : {std::pair{0, 0}, {p->w - 1, 0}, {0, p->h - 1}, {p->w - 1, p->h - 1}})
                EXPECT_EQ(p->alpha(x, y), 0) << id << " corner " << x << "," << y;
        }
    }
}

TEST_F(AssetContract, FogIsClearOverTheViewAndSolidAtItsRing) {
    auto p = loadPicture("fog3");
    if (!p || p->w != 128 || p->h != 128) return;
    // The top-left colour, which by the previous test is the colour of every fog pixel.
    EXPECT_EQ(p->rgb(0, 0), 0xA1ADB3u);
    // The centre and the centres of the view's outer cells, 48 px out along both axes.
    for (int a : {63, 64})
        for (int b : {15, 16, 63, 64, 111, 112}) {
            // Both (a, b) and (b, a) are checked, covering the centre 2 x 2 and points 48 px out
            // on each axis: 64 - 16 = 48 and 112 - 64 = 48.
            EXPECT_EQ(p->alpha(a, b), 0) << a << "," << b;
            EXPECT_EQ(p->alpha(b, a), 0) << b << "," << a;
        }
    // Passes anywhere inside the inner 124 x 124 square; in the 2 px border every pixel must be
    // fully opaque.
    auto ring = [&](int x, int y) {
        return (x >= 2 && y >= 2 && x < 126 && y < 126) || p->alpha(x, y) == 255;
    };
    EXPECT_TRUE(p->all(0, 0, 128, 128, ring));
    // Alpha grows towards the edge.
    EXPECT_LT(p->alpha(64, 64 + 52), p->alpha(64, 64 + 58));
    EXPECT_LT(p->alpha(64 - 53, 63), p->alpha(64 - 59, 63));
}

TEST_F(AssetContract, PatternOpensOverTheBarsAndHidesTheirEnds) {
    auto p = loadPicture("pattern");
    if (!p || p->w != 144 || p->h != 22) return;
    auto clear = [&](int x, int y) { return p->alpha(x, y) == 0; };
    auto solid = [&](int x, int y) { return p->alpha(x, y) == 255; };
    // Two 68 x 2 clear windows, x 2 to 69 and x 74 to 141, with an opaque 4 x 6 knot at x 70 to 73
    // between them.
    EXPECT_TRUE(p->all(2, 7, 68, 2, clear)) << "health window";
    EXPECT_TRUE(p->all(74, 7, 68, 2, clear)) << "torch window";
    EXPECT_TRUE(p->all(70, 5, 4, 6, solid)) << "centre knot";
    // The rune channel is dark enough for the additive strip to glow in it.
    EXPECT_TRUE(p->all(61, 15, 22, 5, [&](int x, int y) {
        std::uint32_t c = p->rgb(x, y);
        // Over the 22 x 5 strip at (61, 15), each pixel must be opaque with every channel under
        // 0x50.
        return solid(x, y) && (c >> 16) < 0x50 && ((c >> 8) & 0xFF) < 0x50 && (c & 0xFF) < 0x50;
    }));
}

TEST_F(AssetContract, RunesAreThreeGlowingCellsOnClear) {
    auto p = loadPicture("runes");
    if (!p || p->w != 21 || p->h != 9) return;
    // Three 7 x 9 cells side by side; each must hold ink, with its top-left and bottom-right
    // pixels clear.
    for (int cell = 0; cell < 3; ++cell) {
        EXPECT_TRUE(p->anyInk(7 * cell, 0, 7, 9)) << "rune " << cell;
        EXPECT_EQ(p->alpha(7 * cell, 0), 0);
        EXPECT_EQ(p->alpha(7 * cell + 6, 8), 0);
    }
    // Added to the floor, so no pixel may be near white: saturated and moderately dark.
    for (std::size_t i = 0; i < p->px.size(); ++i) {
        // Fully clear pixels are never drawn, so their colour is not checked.
        if ((p->px[i] >> 24) == 0) continue;
        std::uint32_t c = p->px[i];
        int r = static_cast<int>(c >> 16 & 0xFF), g = static_cast<int>(c >> 8 & 0xFF),
            b = static_cast<int>(c & 0xFF);
        // Brightest channel at most 0xE0 and dimmest at most 0x40: (0xE0, 0x80, 0x30) passes,
        // while (0xF0, 0xF0, 0xF0) fails both.
        EXPECT_LE(std::max({r, g, b}), 0xE0) << "pixel " << i;
        EXPECT_LE(std::min({r, g, b}), 0x40) << "pixel " << i;
    }
}

TEST_F(AssetContract, MonsterCellsStandOnTheirBottomRowAndShowAMirrorProofCard) {
    auto p = loadPicture("monsters");
    if (!p || p->w != 24 || p->h != 45) return;
    // Three rows of two 12 x 15 cells.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            int x0 = 12 * col, y0 = 15 * row;
            // Each cell needs ink on its last row, y0 + 14.
            EXPECT_TRUE(p->anyInk(x0, y0 + 14, 12, 1)) << "feet of cell " << col << "," << row;
            // The card badge (rows 0-2) reads the same mirrored about the cell's centre line.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 6; ++x)
                    EXPECT_EQ(p->at(x0 + x, y0 + y), p->at(x0 + 11 - x, y0 + y))
                        << "badge of cell " << col << "," << row << " at " << x << "," << y;
            // Plain and boss show the same card.
            if (col == 1) {
                // Once per row, at the second column: the two cells' top three rows must match
                // pixel for pixel.
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 12; ++x)
                        EXPECT_EQ(p->at(x, y0 + y), p->at(12 + x, y0 + y));
            }
        }
    }
    // The three cards look different.
    auto badge = [&](int row) {
        // The top three rows of a row's left cell; the three badges must differ pairwise.
        std::vector<std::uint32_t> v;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 12; ++x)
                v.push_back(p->at(x, 15 * row + y));
        return v;
    };
    EXPECT_NE(badge(0), badge(1));
    EXPECT_NE(badge(1), badge(2));
    EXPECT_NE(badge(0), badge(2));
}

TEST_F(AssetContract, HeroCellsCarryTheTorchTipAndStandOnRowThirteen) {
    auto p = loadPicture("hero");
    if (!p || p->w != 160 || p->h != 14) return;
    // Eight 20-px cells with the tip at x 15 of each, on row 1, except on row 0 in the last cell.
    for (int cell = 0; cell < 8; ++cell) {
        int x0 = 20 * cell, tipY = cell == 7 ? 0 : 1;
        // Feet on row 13, the sheet's last row.
        EXPECT_TRUE(p->anyInk(x0, 13, 20, 1)) << "feet of cell " << cell;
        EXPECT_EQ(p->alpha(x0 + 15, tipY), 255) << "torch tip of cell " << cell;
        // Nothing above the tip: the flames rise from it.
        for (int y = 0; y < tipY; ++y)
            EXPECT_EQ(p->alpha(x0 + 15, y), 0) << "above the tip of cell " << cell;
    }
}

TEST_F(AssetContract, TitleLabelsLieInsideTheirHotAreas) {
    auto p = loadPicture("title");
    if (!p || p->w != 62 || p->h != 60) return;
    struct Area {
        int x, y, w, h;
    };
    const Area newGame{0, 39, 62, 10}, sound{11, 50, 51, 10};
    // Inside an area with 1 px to spare on every side: for new game, x 1 to 60 and y 40 to 47.
    auto insideMargin = [](const Area& a, int x, int y) {
        return x >= a.x + 1 && x < a.x + a.w - 1 && y >= a.y + 1 && y < a.y + a.h - 1;
    };
    // From the new-game area down, every inked pixel is label ink inside an area, 1 px clear of its edge.
    EXPECT_TRUE(p->all(0, 39, 62, 21, [&](int x, int y) {
        // Covers rows 39 to 59; clear pixels always pass.
        return p->alpha(x, y) == 0 || insideMargin(newGame, x, y) || insideMargin(sound, x, y);
    }));
    EXPECT_TRUE(p->anyInk(newGame.x, newGame.y, newGame.w, newGame.h));
    EXPECT_TRUE(p->anyInk(sound.x, sound.y, sound.w, sound.h));
    // The name only needs ink somewhere in the top 36 rows.
    EXPECT_TRUE(p->anyInk(0, 0, 62, 36)) << "the name";
}

TEST_F(AssetContract, TitleHeroHoldsTheTorchInTheCornerAndGroundTiles) {
    auto hero = loadPicture("title_hero");
    if (hero && hero->w == 40 && hero->h == 64) {
        // The torch head is the 2 x 2 block at x 2 to 3, y 0 to 1.
        EXPECT_TRUE(hero->all(2, 0, 2, 2, [&](int x, int y) { return hero->alpha(x, y) == 255; }))
            << "torch head";
        EXPECT_TRUE(hero->anyInk(0, 63, 40, 1)) << "feet";
    }
    auto ground = loadPicture("ground");
    if (ground && ground->w == 16 && ground->h == 8) {
        // Rows 2 to 7 must be opaque; the top two rows may be clear.
        EXPECT_TRUE(ground->all(0, 2, 16, 6, [&](int x, int y) { return ground->alpha(x, y) == 255; }));
        // Only the left-right wrap is checked.
        EXPECT_TRUE(seamless(*ground, 0, 0, 16, 8, false));
    }
}

TEST_F(AssetContract, EndingPicturesAreTextOnClear) {
    for (const char* id : {"defeated", "fire_is_gone"}) {
        auto p = loadPicture(id);
        if (!p || p->w != 120 || p->h != 32) continue;
        // Opposite corners must be clear, and both halves of the height, rows 0 to 15 and 16 to
        // 31, must hold ink.
        EXPECT_EQ(p->alpha(0, 0), 0) << id;
        EXPECT_EQ(p->alpha(119, 31), 0) << id;
        EXPECT_TRUE(p->anyInk(0, 0, 120, 16)) << id << " heading";
        EXPECT_TRUE(p->anyInk(0, 16, 120, 16)) << id << " second line";
    }
    auto a = loadPicture("defeated"), b = loadPicture("fire_is_gone");
    if (a && b) {
        // The whole pixel lists differ, so the two endings are not the same picture.
        EXPECT_NE(a->px, b->px);
    }
}

TEST_F(AssetContract, BlueSkyIsExactBlueWithCutOuts) {
    auto p = loadPicture("blue_sky");
    if (!p || p->w != 120 || p->h != 64) return;
    // Counts clear pixels; every other pixel must be exactly the one opaque colour.
    int cut = 0;
    for (auto px : p->px) {
        if ((px >> 24) == 0)
            ++cut;
        else
            EXPECT_EQ(px, 0xFF478FB3u);
    }
    // More than 300 of the 120 x 64 = 7680 pixels must be cut out.
    EXPECT_GT(cut, 300);
    auto blue = [&](int x, int y) { return p->at(x, y) == 0xFF478FB3u; };
    // The one-pixel frame on all four edges must be that colour, so no cut-out reaches the border.
    EXPECT_TRUE(p->all(0, 0, 120, 1, blue) && p->all(0, 63, 120, 1, blue) && p->all(0, 0, 1, 64, blue) &&
                p->all(119, 0, 1, 64, blue));
}

// The maze sample belongs to the terrain generator, and the build makes it: it must be there, in
// two colours.
TEST_F(AssetContract, MazeSampleHasWallAndFloor) {
    auto p = loadPicture("maze");
    // A missing maze is reported by loadPicture and ends the test.
    if (!p) return;
    // Whole ARGB values, so two entries means exactly two distinct pixel values, alpha included.
    std::set<std::uint32_t> colours(p->px.begin(), p->px.end());
    EXPECT_EQ(colours.size(), 2u);
}

TEST_F(AssetContract, SoundsArePcmMonoWithTheirLengthsAndLevels) {
    struct Expect {
        const char* id;
        double minSeconds, maxSeconds;
    };
    // Allowed length in seconds for each one-shot sound.
    for (const Expect& e :
         {Expect{"step", 0.08, 0.16}, Expect{"attack", 0.2, 0.3}, Expect{"rune_fire", 0.38, 0.52},
          Expect{"rune_blood", 0.42, 0.58}, Expect{"rune_way", 0.5, 0.7}}) {
        auto w = loadWav(e.id);
        if (!w) continue;
        // Format tag 1 is uncompressed PCM; the next lines require mono, 44100 Hz and 16 bits.
        EXPECT_EQ(w->format, 1) << e.id;
        EXPECT_EQ(w->channels, 1) << e.id;
        EXPECT_EQ(w->rate, 44100) << e.id;
        EXPECT_EQ(w->bits, 16) << e.id;
        auto& s = w->samples;
        // Length from the sample count: 5292 samples are 0.12 s.
        double seconds = static_cast<double>(s.size()) / 44100;
        EXPECT_GE(seconds, e.minSeconds) << e.id;
        EXPECT_LE(seconds, e.maxSeconds) << e.id;
        // Sounds under 1000 samples skip the level checks, whose windows reach 441 samples back
        // from the end.
        if (s.size() < 1000) continue;
        // Peak near half of full scale: 16384 gives -6.02 dB, within 0.5 of -6.
        EXPECT_NEAR(dbfs(peak(s, 0, s.size())), -6.0, 0.5) << e.id;
        // Something above -40 dBFS within the first 220 samples, about 5 ms.
        EXPECT_GT(dbfs(peak(s, 0, 220)), -40.0) << e.id << " starts late";
        // First and last samples must lie within 64 of zero.
        EXPECT_LE(std::abs(s.front()), 64) << e.id << " clicks at the start";
        EXPECT_LE(std::abs(s.back()), 64) << e.id << " clicks at the end";
        // The peak of the last 44 samples, 1 ms, must be below the peak of samples 441 to 220
        // before the end, so the sound fades out.
        EXPECT_LT(peak(s, s.size() - 44, s.size()), peak(s, s.size() - 441, s.size() - 220))
            << e.id << " no fade";
    }
}

TEST_F(AssetContract, AmbienceIsSixteenSecondsAndLoopsWithoutASeam) {
    auto w = loadWav("ambience");
    if (!w) return;
    EXPECT_EQ(w->channels, 1);
    EXPECT_EQ(w->rate, 44100);
    EXPECT_EQ(w->bits, 16);
    const auto& s = w->samples;
    // Exactly 16 s, 705600 samples; ASSERT stops here because the wrap checks below index from
    // both ends.
    ASSERT_EQ(s.size(), 16u * 44100u);
    double sum = 0;
    int biggestStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Sum of squares for the RMS, while biggestStep keeps the largest jump between neighbours.
        sum += static_cast<double>(s[i]) * s[i];
        if (i > 0) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
    }
    double rms = dbfs(std::sqrt(sum / static_cast<double>(s.size())));
    // RMS level of -24 dBFS, give or take 3.
    EXPECT_NEAR(rms, -24.0, 3.0);
    EXPECT_LT(dbfs(peak(s, 0, s.size())), -6.0) << "one-shots must stand on top";
    // The last sample leads into the first like any two neighbours.
    EXPECT_LE(std::abs(s.front() - s.back()), biggestStep);
    // Change of slope at the wrap: the step from the last sample to the first against the step
    // into the last sample, within a quarter of the biggest step.
    int slopeJump = std::abs((s[0] - s[s.size() - 1]) - (s[s.size() - 1] - s[s.size() - 2]));
    EXPECT_LE(slopeJump, biggestStep / 4);
}

TEST_F(AssetContract, ManifestListsEveryAsset) {
    std::ifstream in(assetDir() + "manifest");
    ASSERT_TRUE(in) << "no manifest in " << assetDir();
    std::map<std::string, std::pair<std::string, std::string>> listed;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with # are skipped; any other line gives type, id and
        // path as its first three words, and a later duplicate id replaces an earlier one.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string type, id, path;
        words >> type >> id >> path;
        listed[id] = {type, path};
    }
    const char* images[] = {"wood1",    "wood2",         "wood3",        "fog3",    "pattern", "runes",
                            "monsters", "monster_swirl", "hero",         "swirl",   "title",   "title_hero",
                            "ground",   "defeated",      "fire_is_gone", "blue_sky"};
    // Each picture must be listed as an image, with a path that opens under the asset folder.
    for (const char* id : images) {
        ASSERT_TRUE(listed.count(id)) << id;
        EXPECT_EQ(listed[id].first, "image") << id;
        EXPECT_TRUE(std::ifstream(assetDir() + listed[id].second)) << id;
    }
    // Sounds may have any type except image.
    for (const char* id : {"ambience", "step", "attack", "rune_fire", "rune_blood", "rune_way"}) {
        ASSERT_TRUE(listed.count(id)) << id;
        EXPECT_NE(listed[id].first, "image") << id;
        EXPECT_TRUE(std::ifstream(assetDir() + listed[id].second)) << id;
    }
}

// The game's loader refuses sounds and pictures of kinds it does not expect and keeps all of them
// within a memory budget: every generated asset must pass, with room to spare.
TEST_F(AssetContract, EveryAssetLoadsThroughTheGamesLoaderWellWithinItsBudget) {
    // Sets the dummy driver only when SDL_AUDIODRIVER is unset, since the last argument 0 keeps an
    // existing value.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(platform::SdlAudio::open());
    auto manifest = platform::Manifest::fromFile(assetDir() + "manifest");
    ASSERT_TRUE(manifest);
    // Manifest paths are resolved under the asset folder.
    manifest->rootPath = assetDir();
    auto library = std::make_shared<platform::AssetLibrary>();
    library->addFromManifest(*manifest);
    auto loader = std::make_shared<platform::SdlAssetLoader>();
    testing_support::ScopedAssets assets{nullptr, loader};
    {
        testing_support::LogCapture log;
        // Every entry must load, and nothing may be logged while they do.
        for (const auto& entry : manifest->entries)
            EXPECT_TRUE(library->load(entry.id)) << entry.id;
        // The streamed message is only evaluated when the check fails, so `front()` is only read
        // from a non-empty log.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    // Records the decoded total in the test's XML report.
    RecordProperty("decoded_bytes", std::to_string(loader->decodedBytes()));
    // Must stay under a quarter of the loader's budget.
    EXPECT_LT(loader->decodedBytes(), platform::SdlAssetLoader::MAX_DECODED_BYTES / 4);
    library.reset();
    // Once the library is dropped, the loader must report nothing decoded.
    EXPECT_EQ(loader->decodedBytes(), 0u);
    platform::SdlAudio::close();
}

}  // namespace
