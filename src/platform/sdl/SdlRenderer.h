#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Application.h"
#include "platform/DisplayObject.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform {

// Draws display trees with an SDL renderer: a window's, or a software renderer on a surface.
//
// - Every node has its full 2D affine transform; alpha (each node's clamped to 0..1) multiplies
//   down the tree. A node whose transform or alpha is not finite is skipped with its subtree.
// - Blend modes: a node's own non-normal mode, else its nearest non-normal ancestor's, applies to
//   each of its draws (there are no offscreen groups). Multiply draws premultiplied colour, so it
//   darkens by the colour and leaves the background alone where the source is transparent.
// - Images and tile maps sample nearest or linear (their smoothing flag); one texture per
//   (pixel buffer, sampling, premultiplied) is kept and uploaded again when the buffer's version
//   moves. Disposed buffers draw nothing and lose their textures.
// - Images snap their device position to whole pixels when their snapping says so.
// - Tile maps are clipped to their declared rectangle.
// - Unturned images, tiles and fills cover whole pixels: each edge is rounded on its own by one
//   rule, and a tile's edges are taken from its place in the map, so pieces that touch in the
//   display tree touch on screen at any scale and offset, on every SDL backend.
// - Container fills are drawn under the children, as the disjoint rectangles of their even-odd
//   region.
//
// Quads without shear go through SDL_RenderCopyExF (flips and rotation included). Only sheared
// ones (a rotated child of an unevenly scaled parent) go through SDL_RenderGeometry, because SDL's
// software renderer samples geometry textures a texel off.
class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SdlPtr<SDL_Renderer> renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // 0xRRGGBB the frame is cleared with.
    void setBackground(std::uint32_t rgb);
    [[nodiscard]] std::uint32_t background() const;

    // Clears to the background colour, then draws `root` (with its own transform) and its subtree.
    void render(const DisplayObject& root);

    [[nodiscard]] SDL_Renderer* sdl() const;
    // Pixel buffers that currently have textures.
    [[nodiscard]] std::size_t textureCount() const;
    // Drops every texture; they are made again from the pixel buffers when next drawn (after the
    // graphics device was reset and took them with it).
    void forgetTextures();
    // Frees the textures and the SDL renderer; rendering afterwards draws nothing.
    void release();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
