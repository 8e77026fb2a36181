/*
 * Tests the application entry: the settings record it builds, the whole-number screen scale, the
 * start-up maze check, and how the default asset library reads its manifest below a path prefix.
 * The asset tests make a per-process temporary folder the asset root and hold shared state in
 * scoped helpers for each test's length.
 */
#include "ApplicationMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DefaultAssetLibrary.h"
#include "Main.h"
#include "gameobjects/SFX.h"
#include "models/Samples.h"
#include "pellam/Game.h"
#include "pellam/Scene.h"
#include "platform/Assets.h"
#include "platform/LocalStore.h"
#include "platform/Random.h"
#include "platform/Retired.h"
#include "support/FakeApplication.h"
#include "support/GameSettings.h"
#include "support/LogCapture.h"
#include "support/ScopedApplicationMain.h"
#include "support/ScopedAssets.h"
#include "utils/Updater.h"

using torvane::vael::ApplicationMain;
using torvane::vael::DefaultAssetLibrary;
using torvane::vael::Main;

namespace {

// Field names in the order the record yields them, so the tests compare key order as well as
// membership.
std::vector<std::string> keys(const platform::Record& r) {
    std::vector<std::string> out;
    for (const auto& [k, v] : r.fields())
        out.push_back(k);
    return out;
}

// Pins the config's keys and some values; `windows` holds one window record whose `x` key is
// present with an absent value, unlike `assetsPrefix`, which is missing from the top level.
TEST(ApplicationMainTest, SettingsRecordKeysAndValuesInOrder) {
    auto config = ApplicationMain::makeConfig();
    EXPECT_EQ(keys(*config), (std::vector<std::string>{"build", "company", "file", "fps", "name",
                                                       "orientation", "packageName", "version", "windows"}));
    EXPECT_EQ(config->get("company"), platform::Value("Brinmoor Works"));
    EXPECT_EQ(config->get("fps"), platform::Value(120));
    EXPECT_EQ(config->get("orientation"), platform::Value(""));
    auto windows = std::get<platform::ArrayPtr>(config->get("windows"));
    ASSERT_EQ(windows->size(), 1u);
    auto window = std::get<platform::RecordPtr>((*windows)[0]);
    EXPECT_EQ(keys(*window), (std::vector<std::string>{
                                 "allowHighDPI", "antialiasing", "background", "borderless", "depthBuffer",
                                 "display",      "fullscreen",   "hardware",   "height",     "hidden",
                                 "maximized",    "minimized",    "parameters", "resizable",  "stencilBuffer",
                                 "title",        "vsync",        "width",      "x",          "y"}));
    EXPECT_EQ(window->get("background"), platform::Value(10595763));
    EXPECT_EQ(window->get("title"), platform::Value("Vael"));
    EXPECT_TRUE(window->get("x").isAbsent());
    EXPECT_FALSE(config->has("assetsPrefix"));
}

// The settings the SDL suites share must equal what the application itself builds.
TEST(ApplicationMainTest, TheSdlSuitesStartFromTheGameSettings) {
    EXPECT_EQ(ApplicationMain::makeSettings(), testing_support::gameSettings());
}

// The expected values follow the smaller of w / 144 and h / 160 rounded down: 1440 x 900 gives
// min(10, 5) = 5, 431 x 480 gives min(2, 3) = 2, and a width of 143 or a height of 159 gives 0.
TEST(MainTest, WholeNumberScale) {
    struct Case {
        int w, h;
        double scale;
    };
    Main game;
    for (auto c :
         {Case{480, 480, 3}, Case{432, 480, 3}, Case{431, 480, 2}, Case{480, 479, 2}, Case{144, 160, 1},
          Case{1440, 900, 5}, Case{1920, 1080, 6}, Case{800, 600, 3}, Case{143, 480, 0}, Case{480, 159, 0}})
        EXPECT_EQ(game.getScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

// The start check makes a level's mazes from the sample on a random source of its own, so the
// game draws afterwards what it would have drawn without the check, also when the check fails.
TEST(ApplicationMainTest, TheMazeCheckTriesALevelWithoutDrawingFromTheGamesSource) {
    // Installed for the test's scope; it counts every draw, so the check can be shown to take none
    // from it.
    testing_support::ScopedCountingRandom random(3);
    // Kept so the end can show that the check left this same source installed.
    const auto installed = platform::currentRandomSource();
    {
        // With the shipped sample the check must return normally.
        testing_support::ScopedSamples samples("maze", testing_support::shippedMaze());
        ApplicationMain::checkMazeSample();
    }
    // Each unplayable picture must make the check throw with the sample's name in the message;
    // `ADD_FAILURE` catches a check that returns instead.
    for (const auto& sample : testing_support::unplayableSamples()) {
        SCOPED_TRACE(sample.what);
        testing_support::ScopedSamples samples("maze", testing_support::pictureFromRows(sample.rows));
        try {
            ApplicationMain::checkMazeSample();
            ADD_FAILURE() << "the check should have stopped the program";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Sample picture \"maze\" gives no playable maze"),
                      std::string::npos)
                << e.what();
        }
    }
    // Neither the passing run nor the throwing runs drew from the installed source.
    EXPECT_EQ(random.drawn(), 0u);
    EXPECT_EQ(platform::currentRandomSource(), installed);
}

// Each test gets a fresh folder under the temp directory, named by the process id and made the
// asset root; `pack` exists so a manifest can be written below that prefix.
class DefaultAssetLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("vael-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "pack");
        platform::Assets::setAssetRoot(dir.string());
    }
    // Removes the folder and anything a test wrote in it.
    void TearDown() override { std::filesystem::remove_all(dir); }

    testing_support::ScopedAssets assets{nullptr};
    testing_support::ScopedApplicationMain entry;
    std::filesystem::path dir;
};

// With no manifest under the root, making the library logs exactly one warning and registers no
// image.
TEST_F(DefaultAssetLibraryTest, MissingManifestWarnsOnceAndLeavesTheLibraryEmpty) {
    testing_support::LogCapture log;
    DefaultAssetLibrary library("");
    EXPECT_EQ(library.rootPath, "");
    EXPECT_EQ(log.lines,
              std::vector<std::string>{
                  "[DefaultAssetLibrary] WARNING: Could not load asset manifest (bytes was null)"});
    EXPECT_FALSE(library.hasImage("title"));
}

TEST_F(DefaultAssetLibraryTest, ManifestIsReadBelowThePrefix) {
    // One manifest line of type, id, path and the word preload, written to pack/manifest before
    // the library is made.
    std::ofstream(dir / "pack" / "manifest") << "image title images/title.png preload\n";
    testing_support::LogCapture log;
    DefaultAssetLibrary library("pack/");
    EXPECT_EQ(library.rootPath, "pack/");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(library.hasImage("title"));
    // The preload word puts the id in the preload list.
    EXPECT_EQ(library.preloadIds(), std::vector<std::string>{"title"});
}

}  // namespace
