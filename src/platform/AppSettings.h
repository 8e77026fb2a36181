#pragma once

#include <cstdint>
#include <string>

#include "platform/Value.h"
#include "platform/WindowSettings.h"

namespace platform {

// The application's start-up settings, in the order of its settings record, with its one window.
// Made with designated initialisers, so a misspelt key does not compile.
struct AppSettings {
    std::string build;
    std::string company;
    std::string file;
    // Frames per second the main loop is held to when presenting does not wait for the display.
    std::int32_t fps = 60;
    std::string name;
    std::string orientation;
    std::string packageName;
    std::string version;
    // The record's "windows": a list holding this window.
    WindowSettings window;

    // The settings record: every key in the order above.
    [[nodiscard]] RecordPtr toRecord() const;

    bool operator==(const AppSettings&) const = default;
};

}  // namespace platform
