// Composes the generated pictures into contact sheets and mock screens at 3x, so the art can be
// judged in place: sprites on floors, the play view with shadow, fog and header, and the other
// screens. Usage: asset_preview <asset-folder> <output-folder>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "../Art.h"
#include "../Font.h"
#include "../Generator.h"

using assetgen::Image;

namespace {

// Asset folder, set by main before any load call.
std::string gAssets;

// Converts to ARGB8888 first, so each pixel row can be copied as uint32 values straight into the
// packed Image.
Image load(const std::string& id) {
    std::string path = gAssets + "/images/" + id + ".png";
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        std::cerr << "cannot load " << path << "\n";
        std::exit(1);
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    Image img(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        std::copy_n(row, s->w, img.pixels.begin() + y * s->w);
    }
    SDL_FreeSurface(s);
    return img;
}

// Nearest-neighbour upscaling with alpha forced opaque. At scale 3, output pixel (5, 7) reads
// source pixel (1, 2).
void save(const Image& img, int scale, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width * scale, img.height * scale, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            row[x] = img.at(x / scale, y / scale) | 0xFF000000u;
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

enum class Blend { Normal, Add, Multiply };

struct RGBA {
    double r, g, b, a;
};
// Channels become 0..1 values, with alpha taken from the top byte.
RGBA unpack(std::uint32_t p) {
    return {((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0, (p >> 24) / 255.0};
}
// Clamps each channel to 0..1 and rounds to 0..255. The result is always opaque.
std::uint32_t pack(double r, double g, double b) {
    auto c = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Pixels outside dst are ignored. The effective alpha is the source alpha times alpha. Normal
// moves each channel toward the source, Add adds the scaled source, and Multiply scales by a
// factor that runs from 1 to the source value: a source of 0.4 at a = 0.5 multiplies by 0.7.
void plot(Image& dst, int x, int y, RGBA s, double alpha, Blend mode) {
    if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) return;
    RGBA d = unpack(dst.at(x, y));
    double a = s.a * alpha;
    if (a <= 0) return;
    switch (mode) {
        case Blend::Normal:
            dst.at(x, y) = pack(d.r + (s.r - d.r) * a, d.g + (s.g - d.g) * a, d.b + (s.b - d.b) * a);
            break;
        case Blend::Add:
            dst.at(x, y) = pack(d.r + s.r * a, d.g + s.g * a, d.b + s.b * a);
            break;
        case Blend::Multiply:
            dst.at(x, y) = pack(d.r * (s.r * a + 1 - a), d.g * (s.g * a + 1 - a), d.b * (s.b * a + 1 - a));
            break;
    }
}

// Unsmoothed: one source pixel to one logical pixel.
void draw(Image& dst, const Image& src, int x, int y, int sx = 0, int sy = 0, int w = -1, int h = -1,
          bool mirror = false, Blend mode = Blend::Normal, double alpha = 1) {
    // Negative sizes mean the whole source.
    if (w < 0) w = src.width;
    if (h < 0) h = src.height;
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            // Mirroring flips inside the w-wide window, so xx = 0 reads column sx + w - 1.
            int srcX = sx + (mirror ? w - 1 - xx : xx);
            plot(dst, x + xx, y + yy, unpack(src.at(srcX, sy + yy)), alpha, mode);
        }
}

// Smoothed: the source scaled by `scale` about its centre at (cx, cy), bilinear, straight alpha.
void drawSmooth(Image& dst, const Image& src, double cx, double cy, double scale, double rotDeg, Blend mode,
                double alpha, int supersample) {
    // A half-size of 0.75 times the scaled larger side covers the half-diagonal (about 0.707) of
    // any rotation.
    double half = std::max(src.width, src.height) * scale * 0.75;
    double ca = std::cos(rotDeg * M_PI / 180), sa = std::sin(rotDeg * M_PI / 180);
    for (int y = static_cast<int>(cy - half); y <= static_cast<int>(cy + half); ++y)
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
            if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) continue;
            double acc[4] = {0, 0, 0, 0};
            for (int s = 0; s < supersample * supersample; ++s) {
                // Subsample positions sit on a supersample-by-supersample grid inside the pixel,
                // measured from the centre.
                double px = x + (s % supersample + 0.5) / supersample - cx;
                double py = y + (s / supersample + 0.5) / supersample - cy;
                // Inverse rotation maps a destination offset back into source space. The -0.5 puts
                // the source centre between pixel centres, for example at 7.5 for a width of 16.
                double u = (ca * px + sa * py) / scale + src.width * 0.5 - 0.5;
                double v = (-sa * px + ca * py) / scale + src.height * 0.5 - 0.5;
                // Samples that fall outside the source add nothing, but they still count in n
                // below, so the edges fade out.
                if (u < -0.5 || v < -0.5 || u > src.width - 0.5 || v > src.height - 0.5) continue;
                int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
                double fu = u - u0, fv = v - v0;
                // Bilinear weights over the four neighbours. Indices are clamped at the border, so
                // an edge pixel repeats instead of reading outside.
                for (int k = 0; k < 4; ++k) {
                    int uu = std::clamp(u0 + (k & 1), 0, src.width - 1),
                        vv = std::clamp(v0 + (k >> 1), 0, src.height - 1);
                    double wgt = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
                    RGBA c = unpack(src.at(uu, vv));
                    acc[0] += c.r * wgt;
                    acc[1] += c.g * wgt;
                    acc[2] += c.b * wgt;
                    acc[3] += c.a * wgt;
                }
            }
            double n = supersample * supersample;
            plot(dst, x, y, {acc[0] / n, acc[1] / n, acc[2] / n, acc[3] / n}, alpha, mode);
        }
}

// rgb is 24-bit; the alpha byte is forced, so only a controls the opacity.
void fill(Image& dst, int x, int y, int w, int h, std::uint32_t rgb, Blend mode = Blend::Normal,
          double a = 1) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            plot(dst, xx, yy, unpack(0xFF000000u | rgb), a, mode);
}

// Upper-cases the text and turns underscores into spaces, so "monster_swirl" prints as "MONSTER
// SWIRL".
void label(Image& dst, int x, int y, const std::string& text) {
    std::string up;
    for (char c : text)
        up += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    assetgen::Font::small().draw(dst, x, y, up, 0xFF202020);
}

// A fixed 11 x 11 maze: 0 wall, 1 floor.
const char* kMaze[11] = {
    "00100010100", "01111011110", "01000010010", "11011110110", "10010001100", "11110111101",
    "00010100101", "01110111101", "11000100001", "10111101111", "11100001000",
};

// c and r are the column and row in kMaze; left mirrors the sprite.
struct Entity {
    int c, r;
    enum { Rune, Monster } kind;
    int frame;
    bool left;
};

// Builds one 160 x 160 logical frame in layers: floor, soft shadow, walls, entities, fog border,
// hero with flame, then the header.
Image playView(int level, const std::vector<Entity>& entities, int heroFrame, bool heroLeft, int runes,
               double health, double torch) {
    Image v(160, 160, 0xFFA1ADB3);
    Image wood = load("wood" + std::to_string(level));
    Image monsters = load("monsters"), runesImg = load("runes"), hero = load("hero"), fog3 = load("fog3"),
          swirl = load("swirl"), mswirl = load("monster_swirl"), pattern = load("pattern");
    // The 11 cells of 16 px make 176 px. Shifting by -8 centres them in the 160-px view; y sits
    // one pixel higher.
    int ox = -8, oy = -9;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            draw(v, wood, ox + 16 * c, oy + 16 * r, 20, 0, 16, 16);
    // Shadow: one pixel per cell, scaled 16x with smoothing, multiplied, 2 px lower.
    Image shadow(11, 11);
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            shadow.at(c, r) = kMaze[r][c] == '0' ? 0xFF665577 : 0x00000000;
    // The centre ox + 88 is half of 11 * 16, and a scale of 16 makes each shadow pixel one cell.
    // Bilinear sampling blurs the cell edges, and +2 drops the shadow below the walls.
    drawSmooth(v, shadow, ox + 88, oy + 2 + 88, 16, 0, Blend::Multiply, 1, 2);
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            if (kMaze[r][c] == '0') draw(v, wood, ox + 16 * c - 2, oy + 16 * r - 4, 0, 0, 20, 20);
    for (const auto& e : entities) {
        int cx = ox + 16 * e.c + 8, cy = oy + 16 * e.r + 8;
        if (e.kind == Entity::Rune) {
            // Rune frames are 7 x 9 side by side, added for a glow.
            draw(v, runesImg, cx - 4, cy - 4, 7 * e.frame, 0, 7, 9, false, Blend::Add);
        } else {
            // The swirl goes down before the monster so it shows behind it.
            drawSmooth(v, mswirl, cx + 2, cy + 3 - 9, 1.6, 30, Blend::Normal, 0.8, 3);
            // Monster frames sit two per row at 12 x 15. Frame 3 gives fx = 1 and fy = 1, which
            // reads from (12, 15).
            int fx = e.frame % 2, fy = e.frame / 2;
            draw(v, monsters, cx - 6, cy + 3 - 18, 12 * fx, 15 * fy, 12, 15, e.left);
        }
    }
    // Fog: the fill with its hole, the clearing picture, a few swirls on the edge.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            if (x < 17 || y < 17 || x >= 143 || y >= 143) v.at(x, y) = 0xFFA1ADB3;
    // The fog picture is centred at 1x over the border painted just above.
    drawSmooth(v, fog3, 80, 80, 1, 0, Blend::Normal, 1, 2);
    drawSmooth(v, swirl, 50, 24, 2.0, 40, Blend::Normal, 0.9, 3);
    drawSmooth(v, swirl, 136, 100, 1.5, 120, Blend::Normal, 0.7, 3);
    // Hero with a few additive flame squares rising from the torch tip.
    int hx = 70, hy = 83 - 14;
    // Hero frames are 20 x 14, side by side.
    draw(v, hero, hx, hy, 20 * heroFrame, 0, 20, 14, heroLeft);
    // Mirroring reflects the tip within the 20-wide frame: x = 15 becomes 19 - 15 = 4. Frame 7
    // raises the tip by one pixel.
    int tipX = heroLeft ? hx + 19 - 15 : hx + 15, tipY = hy + (heroFrame == 7 ? 0 : 1);
    for (int i = 0; i < 6; ++i) {
        // p runs from 1/12 to 11/12. Size shrinks from 2 and alpha ramps up, then fades. At i = 0,
        // p ≈ 0.083, size 2 and alpha 0.625 after the 1.5 factor. At i = 5, size 1 and alpha about
        // 0.16. Height rises as 12p².
        double p = (i + 0.5) / 6.0;
        double s = 2 * (1 - p);
        double a = p < 0.2 ? 5 * p : 1.25 * (1 - p);
        int sz = std::max(1, static_cast<int>(std::lround(s)));
        fill(v, tipX + (i % 2) - sz / 2, static_cast<int>(tipY - 12 * p * p) - sz / 2, sz, sz, 0x442211,
             Blend::Add, a * 1.5);
    }
    // Header at (80, 2): health to the left, torch to the right, pattern over both, rune strip.
    int hw = static_cast<int>(68 * health), tw = static_cast<int>(68 * torch);
    fill(v, 80 - 2 - hw + 1, 9, hw, 1, 0x996B6B);
    fill(v, 80 - 2 - hw + 2, 10, hw - 1, 1, 0x996B6B);
    // The torch bar grows right from x = 81, with its lower row one pixel shorter at the right
    // end.
    fill(v, 80 + 1, 9, tw, 1, 0xD9D9C3);
    fill(v, 80 + 1, 10, tw - 1, 1, 0xD9D9C3);
    // The pattern goes on last, over both bars.
    draw(v, pattern, 8, 2);
    // Guarded because the strip width 4 * runes - 1 would be negative at zero runes.
    if (runes > 0) {
        // A 1-px transparent border around a filled middle. Three runes give an 11 x 4 strip,
        // scaled by 13/11 and centred at x 76, y 19. The fractional scale with 4x supersampling
        // softens its edges.
        Image strip(4 * runes - 1, 4);
        for (int y = 1; y < 3; ++y)
            for (int x = 1; x < 4 * runes - 2; ++x)
                strip.at(x, y) = 0xFF266280;
        drawSmooth(v, strip, 80 - 10.5 + (4 * runes + 1) * 0.5, 2 + 14 + 3,
                   (4.0 * runes + 1) / (4 * runes - 1), 0, Blend::Add, 1, 4);
    }
    return v;
}

// Three bands 40 px apart, one per floor level, with every sprite frame placed on that floor.
Image contact() {
    Image sheet(300, 200, 0xFFA1ADB3);
    Image wood1 = load("wood1"), wood2 = load("wood2"), wood3 = load("wood3");
    const Image* woods[3] = {&wood1, &wood2, &wood3};
    // Each sprite on each floor.
    Image monsters = load("monsters"), runes = load("runes"), hero = load("hero");
    for (int l = 0; l < 3; ++l) {
        int y0 = 4 + l * 40;
        for (int x = 0; x < 18; ++x)
            for (int y = 0; y < 2; ++y)
                draw(sheet, *woods[l], 4 + x * 16, y0 + y * 16, 20, 0, 16, 16);
        for (int f = 0; f < 8; ++f)
            draw(sheet, hero, 4 + f * 20, y0 + 1, 20 * f, 0, 20, 14);
        for (int f = 0; f < 6; ++f) {
            // Each monster frame is shown as is on top and mirrored 16 px below.
            draw(sheet, monsters, 166 + f * 14, y0 + 1, 12 * (f % 2), 15 * (f / 2), 12, 15);
            draw(sheet, monsters, 166 + f * 14, y0 + 17, 12 * (f % 2), 15 * (f / 2), 12, 15, true);
        }
        for (int f = 0; f < 3; ++f)
            draw(sheet, runes, 6 + f * 12, y0 + 20, 7 * f, 0, 7, 9, false, Blend::Add);
        for (int f = 0; f < 8; ++f)
            draw(sheet, hero, 44 + f * 14, y0 + 18, 20 * f, 0, 20, 14, true);
    }
    // The raw sheets.
    int x = 4;
    // Each raw sheet gets a label above it. Sheets advance by at least 34 px, so narrow ones keep
    // their labels apart.
    for (const char* id : {"wood1", "wood2", "wood3", "runes", "monster_swirl", "swirl", "ground"}) {
        Image img = load(id);
        label(sheet, x, 124, id);
        draw(sheet, img, x, 131);
        x += std::max(img.width, 30) + 4;
    }
    Image pattern = load("pattern");
    draw(sheet, pattern, 4, 170);
    return sheet;
}

Image sprites() {
    Image sheet(176, 60, 0xFFA1ADB3);
    Image wood = load("wood1"), wood3 = load("wood3"), monsters = load("monsters"), hero = load("hero");
    // The top two tile rows use wood1 and the rest wood3. The -4 offset lets the first row start
    // above the sheet.
    for (int x = 0; x < 11; ++x)
        for (int y = 0; y < 4; ++y)
            draw(sheet, y < 2 ? wood : wood3, x * 16, y * 16 - 4, 20, 0, 16, 16);
    for (int f = 0; f < 8; ++f)
        draw(sheet, hero, f * 20, 2, 20 * f, 0, 20, 14);
    for (int f = 0; f < 6; ++f) {
        draw(sheet, monsters, 4 + f * 14, 18, 12 * (f % 2), 15 * (f / 2), 12, 15);
        draw(sheet, monsters, 90 + f * 14, 18, 12 * (f % 2), 15 * (f / 2), 12, 15, true);
    }
    for (int f = 0; f < 8; ++f)
        draw(sheet, hero, f * 20, 40, 20 * f, 0, 20, 14, true);
    return sheet;
}

// Repeats playView's floor, shadow and wall layering on a 5 x 4 maze for each level. The shadow
// centres at ox + 40 and oy + 32, half of 5 * 16 and 4 * 16.
Image tiles() {
    const char* mini[4] = {"00100", "01110", "01000", "11011"};
    Image sheet(3 * 84, 68, 0xFFA1ADB3);
    for (int l = 0; l < 3; ++l) {
        Image wood = load("wood" + std::to_string(l + 1));
        int ox = l * 84 + 2, oy = 4;
        Image shadow(5, 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                draw(sheet, wood, ox + 16 * c, oy + 16 * r, 20, 0, 16, 16);
                shadow.at(c, r) = mini[r][c] == '0' ? 0xFF665577 : 0;
            }
        drawSmooth(sheet, shadow, ox + 40, oy + 2 + 32, 16, 0, Blend::Multiply, 1, 2);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                if (mini[r][c] == '0') draw(sheet, wood, ox + 16 * c - 2, oy + 16 * r - 4, 0, 0, 20, 20);
    }
    return sheet;
}

Image titleScreen() {
    Image v(160, 160, 0xFFA1ADB3);
    Image ground = load("ground"), hero = load("title_hero"), title = load("title");
    // Eleven copies of ground along the bottom edge.
    for (int i = 0; i <= 10; ++i)
        draw(v, ground, i * ground.width, 160 - ground.height);
    draw(v, hero, 40, 160 - 2 - hero.height);
    // Eight flame squares rise from above the hero, with alpha doubled and x stepping through
    // three columns.
    for (int i = 0; i < 8; ++i) {
        double p = i / 8.0;
        double a = p < 0.2 ? 5 * p : 1.25 * (1 - p);
        fill(v, 40 + 2 + (i % 3) - 1, static_cast<int>(160 - 2 - hero.height - 12 * p * p), 2, 2, 0x442211,
             Blend::Add, a * 2);
    }
    draw(v, title, 91, 6);
    return v;
}

// Draws the title with a 2-px margin. It tints lines at 30%: red at rows 39 and 48 across 62 px,
// and blue at rows 50 and 59 from x = 11. Each position is offset by the margin.
Image hotAreas() {
    Image title = load("title");
    Image v(title.width + 4, title.height + 4, 0xFFA1ADB3);
    draw(v, title, 2, 2);
    for (int x = 0; x < 62; ++x) {
        plot(v, 2 + x, 2 + 39, {1, 0, 0, 1}, 0.3, Blend::Normal);
        plot(v, 2 + x, 2 + 48, {1, 0, 0, 1}, 0.3, Blend::Normal);
    }
    for (int x = 11; x < 62; ++x) {
        plot(v, 2 + x, 2 + 50, {0, 0, 1, 1}, 0.3, Blend::Normal);
        plot(v, 2 + x, 2 + 59, {0, 0, 1, 1}, 0.3, Blend::Normal);
    }
    return v;
}

// Two 165-px panels side by side, each with its text and two swirls.
Image endScreens() {
    Image v(330, 160, 0xFFA1ADB3);
    Image swirl = load("swirl");
    int x0 = 0;
    for (const char* id : {"defeated", "fire_is_gone"}) {
        Image t = load(id);
        draw(v, t, x0 + 20, 64);
        drawSmooth(v, swirl, x0 + 40, 70, 1.8, 10, Blend::Normal, 0.8, 3);
        drawSmooth(v, swirl, x0 + 110, 88, 1.3, 200, Blend::Normal, 0.6, 3);
        x0 += 165;
    }
    return v;
}

Image victory() {
    Image v(160, 160, 0xFFFFCC66);
    Image swirl = load("swirl"), sky = load("blue_sky");
    assetgen::Rng rng(5);
    for (int i = 0; i < 8; ++i)
        drawSmooth(v, swirl, 20 + rng.next() * 120, 48 + rng.next() * 64, 1 + rng.next() * 1.5,
                   rng.next() * 360, Blend::Add, 0.5 + rng.next() * 0.5, 3);
    draw(v, sky, 20, 48);
    // Repaints everything outside x 21..138 and y 49..110, one pixel inside the sky picture placed
    // at (20, 48).
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            if (x < 21 || y < 49 || x >= 139 || y >= 111) v.at(x, y) = 0xFF478FB3;
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: asset_preview <asset-folder> <output-folder>\n";
        return 2;
    }
    gAssets = argv[1];
    std::string out = argv[2];
    save(contact(), 3, out + "/contact.png");
    std::vector<Entity> ents = {{4, 3, Entity::Monster, 2, true},  {7, 5, Entity::Monster, 4, false},
                                {3, 7, Entity::Monster, 0, false}, {6, 7, Entity::Monster, 3, true},
                                {5, 3, Entity::Rune, 0, false},    {8, 7, Entity::Rune, 1, false},
                                {3, 5, Entity::Rune, 2, false}};
    // Each level gets its own hero frame (0, 7, 3), a mirrored hero on level 3, and level + 1
    // runes. Health is 0.3, 0.6, 0.9 and torch is 0.75, 0.5, 0.25.
    for (int level = 1; level <= 3; ++level)
        save(playView(level, ents,
                      level == 2   ? 7
                      : level == 3 ? 3
                                   : 0,
                      level == 3, level + 1, 0.3 * level, 1.0 - 0.25 * level),
             3, out + "/play" + std::to_string(level) + ".png");
    save(titleScreen(), 3, out + "/title.png");
    {
        Image view = playView(1, ents, 0, false, 3, 0.45, 0.8);
        // Only the top 28 rows, at 6x, to judge the header.
        save(assetgen::art::crop(view, 0, 0, 160, 28), 6, out + "/header.png");
    }
    save(sprites(), 5, out + "/sprites.png");
    save(tiles(), 4, out + "/tiles.png");
    save(hotAreas(), 6, out + "/title_hot.png");
    save(assetgen::art::crop(titleScreen(), 28, 80, 60, 80), 6, out + "/title_hero.png");
    save(endScreens(), 3, out + "/end.png");
    save(victory(), 3, out + "/victory.png");
    return 0;
}
