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

}  // namespace testing_support
