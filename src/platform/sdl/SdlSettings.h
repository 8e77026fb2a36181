#pragma once

#include "platform/AppSettings.h"

namespace platform {

// The start-up settings as the SDL layer uses them. Settings it has no use for (antialiasing,
// depthBuffer, stencilBuffer, parameters, orientation, build, ...) pass unread; a number it cannot
// use (a size of 0 or beyond what SDL opens, a frame rate of 0, a position far off every display)
// is replaced by the default.
class SdlSettings {
public:
    SdlSettings() = delete;

    [[nodiscard]] static AppSettings checked(AppSettings settings);
};

}  // namespace platform
