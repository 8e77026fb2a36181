/*
 * Builds the settings record of a WindowSettings: each field is set under its own name in the
 * struct's order, and each empty optional becomes a key with an absent value rather than a missing
 * key.
 */
#include "platform/WindowSettings.h"

namespace platform {
namespace {

template <class T>
Value orAbsent(const std::optional<T>& value) {
    return value ? Value(*value) : Value{};
}

}  // namespace

RecordPtr WindowSettings::toRecord() const {
    auto r = std::make_shared<Record>();
    r->set("allowHighDPI", allowHighDPI);
    r->set("antialiasing", antialiasing);
    // Only the low 24 bits go in: 0xFF123456 is stored as 0x123456, which always fits a signed
    // 32-bit value.
    r->set("background", static_cast<std::int32_t>(background & 0xFFFFFF));
    r->set("borderless", borderless);
    r->set("depthBuffer", depthBuffer);
    r->set("display", display);
    r->set("fullscreen", fullscreen);
    r->set("hardware", hardware);
    r->set("height", height);
    r->set("hidden", orAbsent(hidden));
    r->set("maximized", orAbsent(maximized));
    r->set("minimized", orAbsent(minimized));
    r->set("parameters", parameters);
    r->set("resizable", resizable);
    r->set("stencilBuffer", stencilBuffer);
    r->set("title", title);
    r->set("vsync", vsync);
    r->set("width", width);
    r->set("x", orAbsent(x));
    r->set("y", orAbsent(y));
    return r;
}

}  // namespace platform
