/*
 * Formats warnings, source-located trace lines and escaped text, and sends every line to a
 * replaceable sink or, when none is set, to standard output.
 */
#include "platform/Log.h"

#include <iostream>
#include <string>

#include "platform/NoDestructor.h"

namespace platform {
namespace {
// Never destroyed: a warning may still be written while the process ends.
std::function<void(std::string_view)>& sink() {
    static NoDestructor<std::function<void(std::string_view)>> s;
    return *s;
}
}  // namespace

void writeLine(std::string_view line) {
    // An empty std::function tests false, so clearing the sink falls back to standard output.
    if (sink()) {
        sink()(line);
        return;
    }
    std::cout << line << '\n' << std::flush;
}

void warn(std::string_view className, std::string_view message) {
    std::string line = "[";
    line += className;
    line += "] WARNING: ";
    line += message;
    writeLine(line);
}

void trace(std::string_view message, std::source_location where) {
    std::string_view file = where.file_name();
    // Only the part after the last slash is kept, so "src/game/Main.cpp" is written as "Main.cpp".
    if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    std::string line(file);
    line += ':';
    line += std::to_string(where.line());
    line += ": ";
    line += message;
    writeLine(line);
}

std::string printable(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so text that reads "\x41" can't be mistaken for an
        // escaped byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else if (byte == '\\') {
            out += "\\\\";
        } else {
            out += "\\x";
            // High nibble, then low nibble: a newline byte 0x0A becomes "\x0A".
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

void setLogSink(std::function<void(std::string_view)> sink_) {
    sink() = std::move(sink_);
}

}  // namespace platform
