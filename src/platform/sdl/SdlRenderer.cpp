#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "platform/Container.h"
#include "platform/EvenOdd.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/TileMap.h"

namespace platform {
namespace {

// Device coordinates beyond this are not handed to SDL (its software rasteriser works in ints).
constexpr double LIMIT = 1 << 22;

// A parallelogram on the device: `origin` is where the local rectangle's top left lands, `ex` and
// `ey` are its width and height edges.
struct Quad {
    Point origin;
    Point ex;
    Point ey;

    [[nodiscard]] bool axisAligned() const { return ex.y == 0 && ey.x == 0; }
    [[nodiscard]] Point corner(double u, double v) const {
        return {origin.x + u * ex.x + v * ey.x, origin.y + u * ex.y + v * ey.y};
    }
};

Quad quadOf(const Matrix& m, const Rect& local) {
    return {m.transformPoint({local.x, local.y}),
            {m.a * local.width, m.b * local.width},
            {m.c * local.height, m.d * local.height}};
}

bool finite(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

SDL_BlendMode sdlMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The pixel boundary a device edge lands on. Straight-edged pieces round each of their edges by
// this one rule, so pieces that touch keep touching on screen: the right edge of one is the left
// edge of its neighbour. A pixel whose centre lies on the edge goes to the piece after it, as a GPU
// fills (within a hair, so that one edge reached by two sums rounds alike). `v` is within LIMIT.
int pixelEdge(double v) {
    return static_cast<int>(std::ceil(v - 0.5 - 1e-6));
}

Uint8 toByte(double unit) {
    return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

Uint32 premultiplied(Uint32 argb) {
    const Uint32 a = argb >> 24;
    auto channel = [a](Uint32 c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

// A vertex of a polygon being clipped: device-independent position plus texture position.
struct ClipVertex {
    double x;
    double y;
    double u;
    double v;
};

// Keeps the part of a convex polygon on the inner side of one edge (Sutherland-Hodgman).
template <class Inside, class Cross>
void clipEdge(const std::vector<ClipVertex>& in, std::vector<ClipVertex>& out, Inside inside, Cross cross) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % in.size()];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            const double t = cross(a, b);
            out.push_back(
                {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)});
        }
    }
}

// Cuts `poly` to 0..width x 0..height in place; `scratch` is working space.
void clipToRect(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, double width,
                double height) {
    clipEdge(
        poly, scratch, [](const ClipVertex& p) { return p.x >= 0; },
        [](const ClipVertex& a, const ClipVertex& b) { return a.x / (a.x - b.x); });
    clipEdge(
        scratch, poly, [width](const ClipVertex& p) { return p.x <= width; },
        [width](const ClipVertex& a, const ClipVertex& b) { return (a.x - width) / (a.x - b.x); });
    clipEdge(
        poly, scratch, [](const ClipVertex& p) { return p.y >= 0; },
        [](const ClipVertex& a, const ClipVertex& b) { return a.y / (a.y - b.y); });
    clipEdge(
        scratch, poly, [height](const ClipVertex& p) { return p.y <= height; },
        [height](const ClipVertex& a, const ClipVertex& b) { return (a.y - height) / (a.y - b.y); });
}

}  // namespace

struct SdlRenderer::Impl {
    // A texture with the state last given to SDL, so that unchanged state is not set again.
    struct Slot {
        SdlPtr<SDL_Texture> texture;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        int colour = -1;
        int alpha = -1;

        void setState(BlendMode mode, Uint8 c, Uint8 a) {
            const SDL_BlendMode b = sdlMode(mode);
            if (b != blend) SDL_SetTextureBlendMode(texture.get(), blend = b);
            if (c != colour) SDL_SetTextureColorMod(texture.get(), c, c, c);
            if (a != alpha) SDL_SetTextureAlphaMod(texture.get(), a);
            colour = c;
            alpha = a;
        }
    };
    struct Textures {
        std::weak_ptr<PixelBuffer> buffer;
        // [smooth][premultiplied]
        Slot slot[2][2];
        bool warned = false;
    };

    // Declared before the textures, so it outlives them.
    SdlPtr<SDL_Renderer> sdl;
    std::uint32_t background = 0;
    std::unordered_map<const PixelBuffer*, Textures> textures;
    int outWidth = 0;
    int outHeight = 0;
    // Scratch for geometry, kept from frame to frame.
    std::vector<ClipVertex> poly;
    std::vector<ClipVertex> clipped;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Uint32> premultipliedPixels;

    explicit Impl(SdlPtr<SDL_Renderer> renderer) : sdl(std::move(renderer)) {}

    void releaseAll() {
        textures.clear();
        sdl.reset();
    }

    Slot* textureFor(const std::shared_ptr<PixelBuffer>& buffer, bool smooth, bool premultiply) {
        if (!buffer || buffer->disposed() || buffer->width() <= 0 || buffer->height() <= 0) return nullptr;
        Textures& t = textures[buffer.get()];
        if (t.buffer.owner_before(buffer) || buffer.owner_before(t.buffer)) {
            // A new entry, or a dead buffer's address reused.
            t = Textures{};
            t.buffer = buffer;
        }
        Slot& slot = t.slot[smooth ? 1 : 0][premultiply ? 1 : 0];
        if (!slot.texture) {
            slot = Slot{};
            slot.texture.reset(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, buffer->width(),
                                                 buffer->height()));
            if (!slot.texture) {
                if (!t.warned)
                    warn("SdlRenderer", "Cannot make a texture of " + std::to_string(buffer->width()) +
                                            " x " + std::to_string(buffer->height()) + ": " + SDL_GetError());
                t.warned = true;
                return nullptr;
            }
            SDL_SetTextureScaleMode(slot.texture.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            slot.width = buffer->width();
            slot.height = buffer->height();
        }
        if (slot.version != buffer->version()) {
            const int pitch = buffer->width() * 4;
            if (premultiply) {
                const std::size_t count = static_cast<std::size_t>(buffer->width()) * buffer->height();
                premultipliedPixels.assign(buffer->data(), buffer->data() + count);
                for (Uint32& px : premultipliedPixels)
                    px = premultiplied(px);
                SDL_UpdateTexture(slot.texture.get(), nullptr, premultipliedPixels.data(), pitch);
            } else {
                SDL_UpdateTexture(slot.texture.get(), nullptr, buffer->data(), pitch);
            }
            slot.version = buffer->version();
        }
        return &slot;
    }

    void purge() {
        for (auto it = textures.begin(); it != textures.end();) {
            // While the entry's buffer lives, the key is that buffer.
            if (!it->second.buffer.expired() && !it->first->disposed()) {
                ++it;
                continue;
            }
            it = textures.erase(it);
        }
    }

    // Whether the quad can be handed to SDL and may show on the output.
    [[nodiscard]] bool drawable(const Quad& q) const {
        const Point corners[] = {q.corner(0, 0), q.corner(1, 0), q.corner(0, 1), q.corner(1, 1)};
        double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Point& p : corners) {
            if (!(std::abs(p.x) <= LIMIT && std::abs(p.y) <= LIMIT)) return false;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return maxX > 0 && maxY > 0 && minX < outWidth && minY < outHeight;
    }

    // Draws the source rectangle of a texture onto the device box whose left and right edges land
    // at x0 and x1 and whose top and bottom land at y0 and y1 (x1 < x0 or y1 < y0 mirrors it),
    // in whole pixels.
    void copyBox(Slot& slot, const SDL_Rect& src, double x0, double y0, double x1, double y1, double alpha,
                 BlendMode mode) {
        for (double v : {x0, y0, x1, y1})
            if (!(std::abs(v) <= LIMIT)) return;
        const int left = pixelEdge(std::min(x0, x1)), right = pixelEdge(std::max(x0, x1));
        const int top = pixelEdge(std::min(y0, y1)), bottom = pixelEdge(std::max(y0, y1));
        if (right <= left || bottom <= top) return;
        if (right <= 0 || bottom <= 0 || left >= outWidth || top >= outHeight) return;
        const Uint8 a = toByte(alpha);
        // Multiply uses premultiplied colour: the modulation is premultiplied too.
        slot.setState(mode, mode == BlendMode::Multiply ? a : 255, a);
        const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top),
                            static_cast<float>(right - left), static_cast<float>(bottom - top)};
        const int flip = (x1 < x0 ? SDL_FLIP_HORIZONTAL : 0) | (y1 < y0 ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(sdl.get(), slot.texture.get(), &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    // Draws the source rectangle of a texture onto the quad.
    void copy(Slot& slot, const SDL_Rect& src, const Quad& q, double alpha, BlendMode mode) {
        if (q.axisAligned()) {
            copyBox(slot, src, q.origin.x, q.origin.y, q.origin.x + q.ex.x, q.origin.y + q.ey.y, alpha, mode);
            return;
        }
        if (!drawable(q)) return;
        const Uint8 a = toByte(alpha);
        // Multiply uses premultiplied colour: the modulation is premultiplied too.
        const Uint8 c = mode == BlendMode::Multiply ? a : 255;

        const double w = std::hypot(q.ex.x, q.ex.y), h = std::hypot(q.ey.x, q.ey.y);
        if (w == 0 || h == 0) return;
        const double dot = q.ex.x * q.ey.x + q.ex.y * q.ey.y;
        if (std::abs(dot) <= 1e-9 * w * h) {
            // A rotated rectangle, maybe mirrored: SDL flips vertically, then turns about the top left.
            slot.setState(mode, c, a);
            const double det = q.ex.x * q.ey.y - q.ex.y * q.ey.x;
            const Point at = det < 0 ? q.corner(0, 1) : q.origin;
            const SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(w),
                                static_cast<float>(h)};
            const SDL_FPoint pivot{0, 0};
            const double degrees = std::atan2(q.ex.y, q.ex.x) * 180 / std::numbers::pi;
            SDL_RenderCopyExF(sdl.get(), slot.texture.get(), &src, &dst, degrees, &pivot,
                              det < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            return;
        }

        const auto texW = static_cast<float>(slot.width), texH = static_cast<float>(slot.height);
        const float u0 = static_cast<float>(src.x) / texW;
        const float v0 = static_cast<float>(src.y) / texH;
        const float u1 = static_cast<float>(src.x + src.w) / texW;
        const float v1 = static_cast<float>(src.y + src.h) / texH;
        poly.assign({{0, 0, u0, v0}, {1, 0, u1, v0}, {1, 1, u1, v1}, {0, 1, u0, v1}});
        geometry(&slot, poly, q, {c, c, c, a}, mode);
    }

    // A convex polygon given in the quad's unit square (x, y in 0..1), as a triangle fan.
    // Textured vertices carry the modulation, untextured ones the colour.
    void geometry(Slot* slot, const std::vector<ClipVertex>& polygon, const Quad& q, SDL_Color colour,
                  BlendMode mode) {
        if (polygon.size() < 3) return;
        if (slot)
            slot->setState(mode, 255, 255);
        else
            SDL_SetRenderDrawBlendMode(sdl.get(), sdlMode(mode));
        vertices.clear();
        for (const ClipVertex& p : polygon) {
            const Point d = q.corner(p.x, p.y);
            vertices.push_back({{static_cast<float>(d.x), static_cast<float>(d.y)},
                                colour,
                                {static_cast<float>(p.u), static_cast<float>(p.v)}});
        }
        indices.clear();
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            indices.push_back(0);
            indices.push_back(static_cast<int>(i));
            indices.push_back(static_cast<int>(i + 1));
        }
        SDL_RenderGeometry(sdl.get(), slot ? slot->texture.get() : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    void fill(const Quad& q, std::uint32_t rgb, double alpha, BlendMode mode) {
        const Uint8 a = toByte(alpha);
        Uint8 r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        if (mode == BlendMode::Multiply) {
            r = static_cast<Uint8>((r * a + 127) / 255);
            g = static_cast<Uint8>((g * a + 127) / 255);
            b = static_cast<Uint8>((b * a + 127) / 255);
        }
        if (q.axisAligned()) {
            // Whole-pixel edges: neighbouring rectangles meet without gaps or overlaps.
            auto edge = [](double v, int size) { return pixelEdge(std::clamp(v, -1.0, size + 1.0)); };
            const int x0 = edge(std::min(q.origin.x, q.origin.x + q.ex.x), outWidth);
            const int x1 = edge(std::max(q.origin.x, q.origin.x + q.ex.x), outWidth);
            const int y0 = edge(std::min(q.origin.y, q.origin.y + q.ey.y), outHeight);
            const int y1 = edge(std::max(q.origin.y, q.origin.y + q.ey.y), outHeight);
            if (x1 <= x0 || y1 <= y0) return;
            SDL_SetRenderDrawBlendMode(sdl.get(), sdlMode(mode));
            SDL_SetRenderDrawColor(sdl.get(), r, g, b, a);
            const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderFillRect(sdl.get(), &rect);
            return;
        }
        if (!drawable(q)) return;
        poly.assign({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}});
        geometry(nullptr, poly, q, {r, g, b, a}, mode);
    }

    void draw(const DisplayObject& node, const Matrix& parent, double parentAlpha, BlendMode inherited);
    void drawFills(const Graphics& graphics, const Matrix& m, double alpha, BlendMode mode);
    void drawImage(const Image& image, Matrix m, double alpha, BlendMode mode);
    void drawTileMap(const TileMap& map, const Matrix& m, double alpha, BlendMode mode);
};

void SdlRenderer::Impl::draw(const DisplayObject& node, const Matrix& parent, double parentAlpha,
                             BlendMode inherited) {
    if (!node.visible()) return;
    const double own = node.alpha();
    if (std::isnan(own)) return;
    const double alpha = parentAlpha * std::clamp(own, 0.0, 1.0);
    if (alpha <= 0) return;
    const Matrix m = node.localMatrix().concat(parent);
    if (!finite(m)) return;
    const BlendMode mode = node.blendMode() != BlendMode::Normal ? node.blendMode() : inherited;

    if (const auto* container = dynamic_cast<const Container*>(&node)) {
        drawFills(container->graphics(), m, alpha, mode);
        // Children may be added or removed only by game code, never while drawing: iterate directly.
        for (const auto& child : container->children())
            if (child) draw(*child, m, alpha, mode);
    } else if (const auto* image = dynamic_cast<const Image*>(&node)) {
        drawImage(*image, m, alpha, mode);
    } else if (const auto* map = dynamic_cast<const TileMap*>(&node)) {
        drawTileMap(*map, m, alpha, mode);
    }
}

void SdlRenderer::Impl::drawFills(const Graphics& graphics, const Matrix& m, double alpha, BlendMode mode) {
    const auto& fills = graphics.fills();
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const Graphics::Fill& f = fills[i];
        if (std::isnan(f.alpha)) continue;
        const double a = alpha * std::clamp(f.alpha, 0.0, 1.0);
        if (a <= 0) continue;
        for (const Rect& r : graphics.region(i))
            fill(quadOf(m, r), f.color, a, mode);
    }
}

void SdlRenderer::Impl::drawImage(const Image& image, Matrix m, double alpha, BlendMode mode) {
    const auto& buffer = image.buffer();
    Slot* slot = textureFor(buffer, image.smoothing(), mode == BlendMode::Multiply);
    if (!slot) return;
    const bool unscaled = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
    if (image.pixelSnapping() == PixelSnapping::Always ||
        (image.pixelSnapping() == PixelSnapping::Auto && unscaled)) {
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    const SDL_Rect src{0, 0, slot->width, slot->height};
    copy(*slot, src, quadOf(m, {0, 0, static_cast<double>(src.w), static_cast<double>(src.h)}), alpha, mode);
}

namespace {

// How far a value is from the nearest whole number.
double offWhole(double v) {
    return std::abs(v - std::round(v));
}

}  // namespace

void SdlRenderer::Impl::drawTileMap(const TileMap& map, const Matrix& m, double alpha, BlendMode mode) {
    const auto& tileSet = map.tileSet();
    if (!tileSet || map.numTiles() == 0) return;
    const auto& buffer = tileSet->buffer();
    Slot* slot = textureFor(buffer, map.smoothing(), mode == BlendMode::Multiply);
    if (!slot) return;
    const double width = map.declaredWidth(), height = map.declaredHeight();
    const Quad bounds = quadOf(m, {0, 0, width, height});
    if (!drawable(bounds)) return;

    // Each tile's source rectangle, cut to the buffer, and where that piece sits in the tile.
    auto source = [&](const Tile& tile, SDL_Rect& src, Rect& local) {
        auto rect = tileSet->rect(tile.id);
        if (!rect) return false;
        const int x0 = std::max(0, static_cast<int>(std::lround(rect->x)));
        const int y0 = std::max(0, static_cast<int>(std::lround(rect->y)));
        const int x1 = std::min(slot->width, static_cast<int>(std::lround(rect->x + rect->width)));
        const int y1 = std::min(slot->height, static_cast<int>(std::lround(rect->y + rect->height)));
        if (x1 <= x0 || y1 <= y0) return false;
        src = {x0, y0, x1 - x0, y1 - y0};
        local = {x0 - rect->x, y0 - rect->y, static_cast<double>(src.w), static_cast<double>(src.h)};
        return true;
    };

    if (bounds.axisAligned()) {
        // SDL's software renderer resamples a scaled copy that a clip rectangle cuts with a
        // different ratio, which shifts its texels. So tiles inside the map go unclipped, tiles
        // cut at whole texels are cut here, and only what is left is clipped by SDL.
        const double left = std::min(bounds.origin.x, bounds.origin.x + bounds.ex.x);
        const double right = std::max(bounds.origin.x, bounds.origin.x + bounds.ex.x);
        const double top = std::min(bounds.origin.y, bounds.origin.y + bounds.ey.y);
        const double bottom = std::max(bounds.origin.y, bounds.origin.y + bounds.ey.y);
        const int x0 = std::max(0, pixelEdge(left));
        const int y0 = std::max(0, pixelEdge(top));
        const int x1 = std::min(outWidth, pixelEdge(right));
        const int y1 = std::min(outHeight, pixelEdge(bottom));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
        // A map over the whole output has nothing the output's own edges would not cut.
        const bool coversOutput = left <= 0 && top <= 0 && right >= outWidth && bottom >= outHeight;
        bool clipping = false;
        auto setClip = [&](bool on) {
            if (on == clipping) return;
            SDL_RenderSetClipRect(sdl.get(), on ? &clip : nullptr);
            clipping = on;
        };
        for (const auto& tile : map.tiles()) {
            SDL_Rect src;
            Rect local;
            if (!tile || !source(*tile, src, local)) continue;
            const Matrix tm = tile->matrix();
            if (!finite(tm)) continue;
            bool cut = false;
            if (!coversOutput) {
                if (tm.b == 0 && tm.c == 0 && tm.a != 0 && tm.d != 0) {
                    // The tile's texels against the map's rectangle, in the tile's own space.
                    const double u0 = std::min(-tm.tx / tm.a, (width - tm.tx) / tm.a);
                    const double u1 = std::max(-tm.tx / tm.a, (width - tm.tx) / tm.a);
                    const double v0 = std::min(-tm.ty / tm.d, (height - tm.ty) / tm.d);
                    const double v1 = std::max(-tm.ty / tm.d, (height - tm.ty) / tm.d);
                    const double from = std::max(0.0, u0 - local.x), to = std::min(local.width, u1 - local.x);
                    const double fromY = std::max(0.0, v0 - local.y),
                                 toY = std::min(local.height, v1 - local.y);
                    if (to <= 0 || toY <= 0 || from >= local.width || fromY >= local.height) continue;
                    if (from > 0 || fromY > 0 || to < local.width || toY < local.height) {
                        constexpr double EPSILON = 1e-9;
                        if (offWhole(from) < EPSILON && offWhole(to) < EPSILON && offWhole(fromY) < EPSILON &&
                            offWhole(toY) < EPSILON) {
                            const int fx = static_cast<int>(std::lround(from)),
                                      tx = static_cast<int>(std::lround(to));
                            const int fy = static_cast<int>(std::lround(fromY)),
                                      ty = static_cast<int>(std::lround(toY));
                            src = {src.x + fx, src.y + fy, tx - fx, ty - fy};
                            local = {local.x + fx, local.y + fy, static_cast<double>(tx - fx),
                                     static_cast<double>(ty - fy)};
                        } else {
                            cut = true;
                        }
                    }
                } else {
                    cut = true;
                }
            }
            setClip(cut);
            if (tm.b == 0 && tm.c == 0) {
                // Each edge from its place in the map, so that neighbours' shared edges are one number.
                const double mx0 = tm.a * local.x + tm.tx, mx1 = tm.a * local.right() + tm.tx;
                const double my0 = tm.d * local.y + tm.ty, my1 = tm.d * local.bottom() + tm.ty;
                copyBox(*slot, src, m.a * mx0 + m.tx, m.d * my0 + m.ty, m.a * mx1 + m.tx, m.d * my1 + m.ty,
                        alpha, mode);
            } else {
                copy(*slot, src, quadOf(tm.concatenated(m), local), alpha, mode);
            }
        }
        setClip(false);
        return;
    }

    // A turned or sheared map: cut each tile to the map's rectangle in the map's own space.
    const auto texW = static_cast<double>(slot->width), texH = static_cast<double>(slot->height);
    const Uint8 a = toByte(alpha);
    const Uint8 c = mode == BlendMode::Multiply ? a : 255;
    const Quad mapQuad = quadOf(m, {0, 0, 1, 1});
    for (const auto& tile : map.tiles()) {
        SDL_Rect src;
        Rect local;
        if (!tile || !source(*tile, src, local)) continue;
        const Matrix tm = tile->matrix();
        if (!finite(tm)) continue;
        auto vertex = [&](double lx, double ly, int sx, int sy) {
            const Point p = tm.transformPoint({lx, ly});
            return ClipVertex{p.x, p.y, sx / texW, sy / texH};
        };
        poly.assign({vertex(local.x, local.y, src.x, src.y),
                     vertex(local.right(), local.y, src.x + src.w, src.y),
                     vertex(local.right(), local.bottom(), src.x + src.w, src.y + src.h),
                     vertex(local.x, local.bottom(), src.x, src.y + src.h)});
        clipToRect(poly, clipped, width, height);
        // Map space to the unit square of mapQuad, which is the map's matrix itself.
        geometry(slot, poly, mapQuad, {c, c, c, a}, mode);
    }
}

SdlRenderer::SdlRenderer(SdlPtr<SDL_Renderer> renderer)
    : impl_(std::make_unique<Impl>(std::move(renderer))) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setBackground(std::uint32_t rgb) {
    impl_->background = rgb & 0xFFFFFF;
}

std::uint32_t SdlRenderer::background() const {
    return impl_->background;
}

void SdlRenderer::render(const DisplayObject& root) {
    SDL_Renderer* sdl = impl_->sdl.get();
    if (!sdl) return;
    const std::uint32_t bg = impl_->background;
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, (bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF, 0xFF);
    SDL_RenderClear(sdl);
    if (SDL_GetRendererOutputSize(sdl, &impl_->outWidth, &impl_->outHeight) != 0) return;
    impl_->draw(root, Matrix{}, 1, BlendMode::Normal);
    impl_->purge();
}

SDL_Renderer* SdlRenderer::sdl() const {
    return impl_->sdl.get();
}

std::size_t SdlRenderer::textureCount() const {
    return impl_->textures.size();
}

void SdlRenderer::forgetTextures() {
    impl_->textures.clear();
}

void SdlRenderer::release() {
    impl_->releaseAll();
}

}  // namespace platform
