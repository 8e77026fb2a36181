#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace platform {

// What the SDL layer takes from the application settings record. Keys it cannot use (antialiasing,
// depthBuffer, stencilBuffer, parameters, orientation, build, ...) are accepted and ignored; a key
// without a usable value keeps the default below.
struct SdlSettings {
    struct Window {
        std::string title;
        int width = 640;
        int height = 480;
        std::optional<int> x;
        std::optional<int> y;
        int display = 0;
        bool resizable = false;
        bool allowHighDPI = false;
        bool borderless = false;
        bool fullscreen = false;
        bool hidden = false;
        bool maximized = false;
        bool minimized = false;
        bool vsync = false;
        bool hardware = true;
        std::uint32_t background = 0x000000;  // 0xRRGGBB
    };

    std::string company;
    std::string file;
    // Frames per second the loop is held to when presenting does not wait for the display.
    int fps = 60;
    // The first window record of "windows" (defaults when there is none).
    Window window;

    static SdlSettings fromRecord(const Record& record);
};

}  // namespace platform
