#include <gtest/gtest.h>

#include "platform/sdl/SdlSettings.h"
#include "support/sdl/SdlAppFixture.h"

namespace {

using platform::Record;
using platform::SdlSettings;
using platform::Value;

TEST(SdlSettings, ReadsTheGameRecord) {
    const SdlSettings s = SdlSettings::fromRecord(*testing_support::gameSettings());
    EXPECT_EQ(s.company, "Brinmoor Works");
    EXPECT_EQ(s.file, "Vael");
    EXPECT_EQ(s.fps, 120);
    EXPECT_EQ(s.window.title, "Vael");
    EXPECT_EQ(s.window.width, 480);
    EXPECT_EQ(s.window.height, 480);
    EXPECT_TRUE(s.window.resizable);
    EXPECT_TRUE(s.window.allowHighDPI);
    EXPECT_TRUE(s.window.vsync);
    EXPECT_TRUE(s.window.hardware);
    EXPECT_FALSE(s.window.borderless);
    EXPECT_FALSE(s.window.fullscreen);
    EXPECT_EQ(s.window.background, 0xA1ADB3u);
    // Keys given no value keep the defaults.
    EXPECT_FALSE(s.window.hidden);
    EXPECT_FALSE(s.window.maximized);
    EXPECT_FALSE(s.window.x.has_value());
    EXPECT_FALSE(s.window.y.has_value());
    EXPECT_EQ(s.window.display, 0);
}

TEST(SdlSettings, UnusableValuesKeepTheDefaults) {
    auto record = testing_support::gameSettings();
    Record& window = testing_support::windowRecord(*record);
    window.set("width", "wide");
    window.set("height", -3);
    window.set("resizable", "yes");
    window.set("background", std::numeric_limits<double>::quiet_NaN());
    window.set("x", 12.0);
    window.set("fullscreen", 1);
    record->set("fps", 0);
    const SdlSettings s = SdlSettings::fromRecord(*record);
    const SdlSettings::Window defaults;
    EXPECT_EQ(s.window.width, defaults.width);
    EXPECT_EQ(s.window.height, defaults.height);
    EXPECT_EQ(s.window.resizable, defaults.resizable);
    EXPECT_EQ(s.window.background, defaults.background);
    EXPECT_EQ(s.window.x, 12);
    EXPECT_TRUE(s.window.fullscreen);
    EXPECT_EQ(s.fps, SdlSettings{}.fps);
}

TEST(SdlSettings, ARecordWithoutWindowsGivesTheDefaultWindow) {
    Record bare;
    bare.set("windows", std::make_shared<platform::Array>(platform::Array{Value{}, 3}));
    const SdlSettings s = SdlSettings::fromRecord(bare);
    EXPECT_EQ(s.window.width, SdlSettings::Window{}.width);
    EXPECT_EQ(s.window.title, "");
    EXPECT_EQ(SdlSettings::fromRecord(Record{}).fps, SdlSettings{}.fps);
}

}  // namespace
