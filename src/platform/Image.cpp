/*
 * Builds an image node and measures it by its buffer, giving an empty rectangle when there is no
 * buffer or it is disposed.
 */
#include "platform/Image.h"

namespace platform {

Image::Image(std::shared_ptr<PixelBuffer> buffer, PixelSnapping snapping, bool smoothing)
    : buffer_(std::move(buffer)), pixelSnapping_(snapping), smoothing_(smoothing) {}

Rect Image::contentBounds() const {
    if (!buffer_ || buffer_->disposed()) return {};
    return {0, 0, static_cast<double>(buffer_->width()), static_cast<double>(buffer_->height())};
}

}  // namespace platform
