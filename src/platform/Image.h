#pragma once

#include <memory>

#include "platform/DisplayObject.h"
#include "platform/PixelBuffer.h"

namespace platform {

// Never: drawn where the transform puts it; Auto: rounded to whole device pixels only when drawn
// unrotated at scale 1; Always: its device position always rounded to whole pixels.
enum class PixelSnapping { Never, Auto, Always };

// A display node showing a pixel buffer (shared; may be absent) at (0, 0) to (buffer width, height).
// Without a buffer, or with a disposed one, it draws nothing and measures 0 x 0.
// An image is never a pointer target itself: a press on it goes to its container.
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<PixelBuffer> buffer = nullptr,
                   PixelSnapping snapping = PixelSnapping::Auto, bool smoothing = false);

    [[nodiscard]] const std::shared_ptr<PixelBuffer>& buffer() const { return buffer_; }
    void setBuffer(std::shared_ptr<PixelBuffer> buffer) { buffer_ = std::move(buffer); }
    // Linear filtering when scaled; off = nearest pixel.
    [[nodiscard]] bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }
    [[nodiscard]] PixelSnapping pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(PixelSnapping snapping) { pixelSnapping_ = snapping; }

    // Inherited setWidth/setHeight: scale = wanted size / buffer size (negative mirrors about the
    // origin); nothing without a buffer or when that side of the buffer is 0.
    [[nodiscard]] Rect contentBounds() const override;

protected:
    [[nodiscard]] bool drawsAt(Point local) const override {
        return contentBounds().contains(local.x, local.y);
    }

private:
    std::shared_ptr<PixelBuffer> buffer_;
    PixelSnapping pixelSnapping_;
    bool smoothing_;
};

}  // namespace platform
