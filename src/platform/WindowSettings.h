#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace platform {

// One window's start-up settings, in the order of its settings record. The optional ones may hold
// nothing: the window system then decides (shown, normal size, its own placement).
struct WindowSettings {
    bool allowHighDPI = false;
    std::int32_t antialiasing = 0;
    std::uint32_t background = 0x000000;  // 0xRRGGBB
    bool borderless = false;
    bool depthBuffer = false;
    std::int32_t display = 0;
    bool fullscreen = false;
    bool hardware = true;
    std::int32_t height = 480;
    std::optional<bool> hidden;
    std::optional<bool> maximized;
    std::optional<bool> minimized;
    std::string parameters;
    bool resizable = false;
    bool stencilBuffer = false;
    std::string title;
    bool vsync = false;
    std::int32_t width = 640;
    std::optional<std::int32_t> x;
    std::optional<std::int32_t> y;

    // The window record: every key in the order above, an optional holding nothing as a key with
    // an absent value.
    [[nodiscard]] RecordPtr toRecord() const;

    bool operator==(const WindowSettings&) const = default;
};

}  // namespace platform
