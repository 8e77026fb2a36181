#pragma once

#include <optional>

#include "platform/AppSettings.h"

namespace testing_support {

// The game's start-up settings, for suites that cannot reach the game's own code (the SDL layer's).
// tests/app checks that they are the game's.
inline platform::AppSettings gameSettings() {
    return {
        .build = "1589",
        .company = "Brinmoor Works",
        .file = "Vael",
        .fps = 120,
        .name = "Vael",
        .orientation = "",
        .packageName = "com.torvane.vael",
        .version = "1.0.0",
        .window =
            {
                .allowHighDPI = true,
                .antialiasing = 0,
                .background = 0xA1ADB3,
                .borderless = false,
                .depthBuffer = false,
                .display = 0,
                .fullscreen = false,
                .hardware = true,
                .height = 480,
                .hidden = std::nullopt,
                .maximized = std::nullopt,
                .minimized = std::nullopt,
                .parameters = "{}",
                .resizable = true,
                .stencilBuffer = true,
                .title = "Vael",
                .vsync = true,
                .width = 480,
                .x = std::nullopt,
                .y = std::nullopt,
            },
    };
}

}  // namespace testing_support
