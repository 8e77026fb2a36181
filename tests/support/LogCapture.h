#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace testing_support {

// Collects every diagnostic line written while it lives.
class LogCapture {
public:
    LogCapture() {
        platform::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { platform::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

// Drops every diagnostic line written while it lives (where even collecting them would get in
// the way).
class SilentLog {
public:
    SilentLog() {
        platform::setLogSink([](std::string_view) {});
    }
    ~SilentLog() { platform::setLogSink({}); }
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;
};

}  // namespace testing_support
