/*
 * Checks start-up settings against ranges the SDL layer can use: an out-of-range frame rate, size
 * or display falls back to the default, and an out-of-range position is dropped.
 */
#include "platform/sdl/SdlSettings.h"

#include <cstdint>

namespace platform {
namespace {

bool within(std::int32_t value, std::int32_t lowest, std::int32_t highest) {
    return value >= lowest && value <= highest;
}

}  // namespace

AppSettings SdlSettings::checked(AppSettings settings) {
    const AppSettings defaults;
    WindowSettings& w = settings.window;
    if (!within(settings.fps, 1, 1000)) settings.fps = defaults.fps;
    if (!within(w.width, 1, 16384)) w.width = defaults.window.width;
    if (!within(w.height, 1, 16384)) w.height = defaults.window.height;
    if (w.x && !within(*w.x, -65536, 65536)) w.x.reset();
    if (w.y && !within(*w.y, -65536, 65536)) w.y.reset();
    if (!within(w.display, 0, 64)) w.display = defaults.window.display;
    // Keeps only the 0xRRGGBB bits, so 0xFF336699 becomes 0x336699.
    w.background &= 0xFFFFFF;
    return settings;
}

}  // namespace platform
