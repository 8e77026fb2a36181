/*
 * Checks that SdlSettings::checked hands back settings SDL can use. The shared game settings must
 * come back equal. Each out-of-range number must be replaced by the AppSettings default, or
 * cleared where a field has no default. Each case starts from the game settings, spoils one field
 * and judges only that field, so a failing case reports its own label. The boundary values are
 * then checked to pass untouched, so each limit is pinned from both sides.
 */
#include "platform/sdl/SdlSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "support/GameSettings.h"

namespace {

using platform::AppSettings;
using platform::SdlSettings;

TEST(SdlSettings, TheGameSettingsPassUnchanged) {
    EXPECT_EQ(SdlSettings::checked(testing_support::gameSettings()), testing_support::gameSettings());
}

TEST(SdlSettings, NumbersSdlCannotUseTakeTheDefaults) {
    const AppSettings defaults;
    // set spoils one field of a copy, and holds judges only that field in the checked result; the
    // holds lambdas capture defaults by reference, and defaults outlives the loop.
    struct Case {
        std::string what;
        std::function<void(AppSettings&)> set;
        std::function<bool(const AppSettings&)> holds;
    };
    // Position x and y are not compared with defaults but must test false after checking; a
    // background with bits set above the low 24 keeps only those low bits, so 0xFF123456 becomes
    // 0x123456.
    const Case cases[] = {
        {"no frame rate", [](AppSettings& s) { s.fps = 0; },
         [&](const AppSettings& s) { return s.fps == defaults.fps; }},
        {"frame rate too high", [](AppSettings& s) { s.fps = 1001; },
         [&](const AppSettings& s) { return s.fps == defaults.fps; }},
        {"no width", [](AppSettings& s) { s.window.width = 0; },
         [&](const AppSettings& s) { return s.window.width == defaults.window.width; }},
        {"width beyond SDL", [](AppSettings& s) { s.window.width = 16385; },
         [&](const AppSettings& s) { return s.window.width == defaults.window.width; }},
        {"negative height", [](AppSettings& s) { s.window.height = -3; },
         [&](const AppSettings& s) { return s.window.height == defaults.window.height; }},
        {"display below 0", [](AppSettings& s) { s.window.display = -1; },
         [&](const AppSettings& s) { return s.window.display == defaults.window.display; }},
        {"x far off", [](AppSettings& s) { s.window.x = 70000; },
         [](const AppSettings& s) { return !s.window.x; }},
        {"y far off", [](AppSettings& s) { s.window.y = -70000; },
         [](const AppSettings& s) { return !s.window.y; }},
        {"background with alpha", [](AppSettings& s) { s.window.background = 0xFF123456; },
         [](const AppSettings& s) { return s.window.background == 0x123456; }},
    };
    for (const Case& c : cases) {
        AppSettings s = testing_support::gameSettings();
        c.set(s);
        EXPECT_TRUE(c.holds(SdlSettings::checked(s))) << c.what;
    }

    // The limits themselves are usable.
    AppSettings edge = testing_support::gameSettings();
    // Each value sits on the limit next to a failing case: fps 1000 against 1001, width 16384
    // against 16385, height 1 as the smallest positive height, positions at ±65536 against ±70000,
    // and display 64 as an accepted index.
    edge.fps = 1000;
    edge.window.width = 16384;
    edge.window.height = 1;
    edge.window.x = -65536;
    edge.window.y = 65536;
    edge.window.display = 64;
    EXPECT_EQ(SdlSettings::checked(edge), edge);
}

}  // namespace
