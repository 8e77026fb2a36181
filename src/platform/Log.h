#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace platform {

// Every diagnostic line goes to standard output through here, one flushed line at a time.
void writeLine(std::string_view line);

// A platform warning: "[" class "] WARNING: " message.
void warn(std::string_view className, std::string_view message);

// The game's own lines: "File.cpp:line: message".
void trace(std::string_view message, std::source_location where = std::source_location::current());

// Text from files, made safe to print: bytes other than printable ASCII become "\xNN", so that a
// file cannot send control sequences to the terminal.
std::string printable(std::string_view text);

// Tests capture lines here; an empty function restores standard output.
void setLogSink(std::function<void(std::string_view)> sink);

}  // namespace platform
