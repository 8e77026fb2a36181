#include "platform/sdl/SdlSettings.h"

#include <cmath>

namespace platform {
namespace {

std::optional<bool> flag(const Record& r, std::string_view key) {
    Value v = r.get(key);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (v.isNumber() && !std::isnan(v.number())) return v.number() != 0;
    return std::nullopt;
}

// Whole numbers in [lowest, highest]; anything else counts as no value.
std::optional<int> whole(const Record& r, std::string_view key, double lowest, double highest) {
    double n = r.get(key).number();
    if (!std::isfinite(n) || n < lowest || n > highest) return std::nullopt;
    return static_cast<int>(n);
}

void readFlag(const Record& r, std::string_view key, bool& into) {
    if (auto f = flag(r, key)) into = *f;
}

std::string text(const Record& r, std::string_view key) {
    return r.get(key).toString();
}

SdlSettings::Window readWindow(const Record& r) {
    SdlSettings::Window w;
    w.title = text(r, "title");
    if (auto n = whole(r, "width", 1, 16384)) w.width = *n;
    if (auto n = whole(r, "height", 1, 16384)) w.height = *n;
    w.x = whole(r, "x", -65536, 65536);
    w.y = whole(r, "y", -65536, 65536);
    if (auto n = whole(r, "display", 0, 64)) w.display = *n;
    readFlag(r, "resizable", w.resizable);
    readFlag(r, "allowHighDPI", w.allowHighDPI);
    readFlag(r, "borderless", w.borderless);
    readFlag(r, "fullscreen", w.fullscreen);
    readFlag(r, "hidden", w.hidden);
    readFlag(r, "maximized", w.maximized);
    readFlag(r, "minimized", w.minimized);
    readFlag(r, "vsync", w.vsync);
    readFlag(r, "hardware", w.hardware);
    double colour = r.get("background").number();
    if (std::isfinite(colour) && colour >= 0 && colour <= 0xFFFFFFFF)
        w.background = static_cast<std::uint32_t>(colour) & 0xFFFFFF;
    return w;
}

}  // namespace

SdlSettings SdlSettings::fromRecord(const Record& record) {
    SdlSettings s;
    s.company = text(record, "company");
    s.file = text(record, "file");
    if (auto n = whole(record, "fps", 1, 1000)) s.fps = *n;
    Value windows = record.get("windows");
    if (auto* list = std::get_if<ArrayPtr>(&windows); list && *list) {
        for (const Value& entry : **list) {
            if (auto* w = std::get_if<RecordPtr>(&entry); w && *w) {
                s.window = readWindow(**w);
                break;
            }
        }
    }
    return s;
}

}  // namespace platform
