/*
 * Checks Manifest parsing of "type id path [preload]" lines and Manifest::fromFile. It checks the
 * Assets registry over AssetLibrary objects, and the fixture starts it empty for each test.
 * Malformed lines and paths outside the asset folder are skipped, each with one warning that shows
 * control bytes escaped. fromFile takes only a readable regular file with content, or a symlink to
 * one. Assets hands out a cached pixel buffer or a fresh copy and warns once for each missing id
 * per asset kind until libraries are registered again or reset. A failed load is reported by
 * AssetLibrary and not again by Assets.
 */
#include "platform/Manifest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "support/LogCapture.h"
#include "support/ScopedAssets.h"

using platform::ManifestEntry;

namespace {

// The parser accepts leading spaces, runs of spaces, CRLF endings and a last line with no newline.
TEST(ManifestTest, ParsesEntriesAndSkipsCommentsAndBlankLines) {
    testing_support::LogCapture log;
    auto m = platform::Manifest::parse(
        "# type id path [preload]\n"
        "\n"
        "image hero images/hero.png preload\r\n"
        "  sound step   sounds/step.wav\n"
        "music ambience sounds/ambience.wav preload");
    ASSERT_EQ(m.entries.size(), 3u);
    EXPECT_EQ(m.entries[0], (ManifestEntry{ManifestEntry::Type::Image, "hero", "images/hero.png", true}));
    EXPECT_EQ(m.entries[1], (ManifestEntry{ManifestEntry::Type::Sound, "step", "sounds/step.wav", false}));
    EXPECT_EQ(m.entries[2],
              (ManifestEntry{ManifestEntry::Type::Music, "ambience", "sounds/ambience.wav", true}));
    EXPECT_TRUE(log.lines.empty());
}

TEST(ManifestTest, EachMalformedLineWarnsOnceAndIsSkipped) {
    testing_support::LogCapture log;
    auto m = platform::Manifest::parse(
        "picture a a.png\n"          // unknown type
        "image b\n"                  // no path
        "image c c.png later\n"      // unknown flag
        "image d d.png preload x\n"  // too many words
        "image ok ok.png\n");
    ASSERT_EQ(m.entries.size(), 1u);
    EXPECT_EQ(m.entries[0].id, "ok");
    ASSERT_EQ(log.lines.size(), 4u);
    // The line number counts from 1, and the warning repeats the raw line.
    EXPECT_EQ(log.lines[0], "[Manifest] WARNING: Skipping malformed line 1: picture a a.png");
}

TEST(ManifestTest, WarningsShowControlBytesEscaped) {
    testing_support::LogCapture log;
    // This line is malformed on purpose, so that its raw bytes show up in the warning.
    platform::Manifest::parse("image \x1b]0;owned\x07 a.png\tx \xff\\\n");
    ASSERT_EQ(log.lines.size(), 1u);
    // The expected text shows non-printing and non-ASCII bytes as uppercase \xHH, a tab as \x09,
    // and a backslash doubled.
    EXPECT_EQ(
        log.lines[0],
        "[Manifest] WARNING: Skipping malformed line 1: image \\x1B]0;owned\\x07 a.png\\x09x \\xFF\\\\");
}

// Only e is kept. Its ".." appears only inside names, while a to d are an absolute path or climb
// out of, or back to, the folder itself.
TEST(ManifestTest, PathsThatLeaveTheAssetFolderAreRefused) {
    testing_support::LogCapture log;
    auto m = platform::Manifest::parse(
        "image a /etc/passwd\n"
        "image b ../secret.png\n"
        "image c images/../../secret.png\n"
        "image d images/..\n"
        "image e images/..hidden/e..png\n");
    ASSERT_EQ(m.entries.size(), 1u);
    EXPECT_EQ(m.entries[0].id, "e");
    ASSERT_EQ(log.lines.size(), 4u);
    // A refused path has its own wording, apart from the malformed-line warning.
    EXPECT_EQ(log.lines[1],
              "[Manifest] WARNING: Skipping line 2, its path leaves the asset folder: ../secret.png");
}

// Whatever is in the manifest's place that is not a readable regular file with something in it
// counts as no manifest; none of these may block or read without end.
TEST(ManifestTest, OnlyARegularFileWithContentIsAManifest) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vael-manifest-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "empty");
    std::ofstream(dir / "good") << "image a a.png\n";
    // The 2 MiB file counts as too large, not as a manifest.
    std::ofstream(dir / "huge") << std::string(2 * 1024 * 1024, '#');
    // A link to /dev/zero would read forever, and the fifo below would block on open; both must
    // give no manifest.
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(dir / "good", dir / "link-to-good");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    for (const char* name : {"missing", "folder", "empty", "huge", "zero", "fifo"})
        EXPECT_FALSE(platform::Manifest::fromFile((dir / name).string()).has_value()) << name;
    EXPECT_EQ(platform::Manifest::fromFile((dir / "good").string())->entries.size(), 1u);
    // A symlink to a regular file is accepted like the file itself.
    EXPECT_EQ(platform::Manifest::fromFile((dir / "link-to-good").string())->entries.size(), 1u);
    EXPECT_FALSE(platform::Manifest::fromFile("/nonexistent/dir/manifest").has_value());
    fs::remove_all(dir);
}

// The registry itself under test: it starts empty, and what a test registers is gone after it.
class AssetsTest : public ::testing::Test {
protected:
    testing_support::ScopedAssets registry{nullptr};
};

// The default request returns the cached buffer. Passing false returns a separate copy with the
// same size, and the "default:" prefix names the library explicitly.
TEST_F(AssetsTest, ImagesAreSharedFromTheCacheUnlessAskedOtherwise) {
    auto lib = std::make_shared<platform::AssetLibrary>();
    lib->addImage("title", std::make_shared<platform::PixelBuffer>(4, 3));
    platform::Assets::registerLibrary("default", lib);

    auto a = platform::Assets::getPixelBuffer("title");
    auto b = platform::Assets::getPixelBuffer("title");
    auto copy = platform::Assets::getPixelBuffer("title", false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->width(), 4);
    EXPECT_EQ(platform::Assets::getPixelBuffer("default:title"), a);
}

TEST_F(AssetsTest, MissingIdGivesNothingAndOneWarning) {
    testing_support::LogCapture log;
    // This first warning comes from the lookup with no library registered.
    EXPECT_EQ(platform::Assets::getPixelBuffer("nope"), nullptr);  // no library at all
    auto lib = std::make_shared<platform::AssetLibrary>();
    platform::Assets::registerLibrary("default", lib);
    EXPECT_EQ(platform::Assets::getSound("nope"), nullptr);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], "[Assets] WARNING: There is no sound asset with ID \"nope\"");
}

// Across 12 requests, each (kind, id) pair warns once, whether the cached or the copied form was
// asked for, so "swirl" warns once as an image and once as a sound.
TEST_F(AssetsTest, EachMissingIdWarnsOnceUntilTheLibrariesChange) {
    testing_support::LogCapture log;
    platform::Assets::registerLibrary("default", std::make_shared<platform::AssetLibrary>());
    for (int use = 0; use < 3; ++use) {
        EXPECT_EQ(platform::Assets::getPixelBuffer("swirl"), nullptr);
        EXPECT_EQ(platform::Assets::getPixelBuffer("swirl", false), nullptr);
        EXPECT_EQ(platform::Assets::getSound("step"), nullptr);
        EXPECT_EQ(platform::Assets::getSound("swirl"), nullptr);  // a sound of that id is missing too
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "[Assets] WARNING: There is no image asset with ID \"swirl\"",
                             "[Assets] WARNING: There is no sound asset with ID \"step\"",
                             "[Assets] WARNING: There is no sound asset with ID \"swirl\"",
                         }));

    log.lines.clear();
    // Registering the library again forgets which ids have already warned.
    platform::Assets::registerLibrary("default", std::make_shared<platform::AssetLibrary>());
    platform::Assets::getPixelBuffer("swirl");
    platform::Assets::getPixelBuffer("swirl");
    EXPECT_EQ(log.lines.size(), 1u) << "a library registered anew starts afresh";

    log.lines.clear();
    platform::Assets::reset();
    platform::Assets::getSound("step");
    platform::Assets::getSound("step");
    EXPECT_EQ(log.lines.size(), 1u) << "a reset starts afresh";
}

// ghost's failed preload already warned inside the library, and boo warns on its first lookup.
// Later lookups add nothing, so only two lines appear.
TEST_F(AssetsTest, AnAssetWhoseFileCouldNotBeLoadedIsReportedOnlyByTheLibrary) {
    testing_support::LogCapture log;
    auto lib = std::make_shared<platform::AssetLibrary>();
    lib->addFromManifest(platform::Manifest::parse("image ghost ghost.png preload\nsound boo boo.wav\n"));
    platform::Assets::registerLibrary("default", lib);
    EXPECT_FALSE(lib->load("ghost"));  // the preloader's try; no loader installed
    for (int use = 0; use < 3; ++use) {
        EXPECT_EQ(platform::Assets::getPixelBuffer("ghost"), nullptr);
        EXPECT_EQ(platform::Assets::getSound("boo"), nullptr);  // first tried here
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "[AssetLibrary] WARNING: Could not load \"ghost.png\" for asset \"ghost\"");
    EXPECT_EQ(log.lines[1], "[AssetLibrary] WARNING: Could not load \"boo.wav\" for asset \"boo\"");
}

TEST_F(AssetsTest, ManifestAssetThatCannotBeLoadedWarnsOnce) {
    testing_support::LogCapture log;
    auto lib = std::make_shared<platform::AssetLibrary>();
    platform::Manifest m = platform::Manifest::parse("image ghost images/ghost.png preload\n");
    // rootPath is put in front of the entry's path, and the full "assets/images/ghost.png" appears
    // in the warning.
    m.rootPath = "assets/";
    lib->addFromManifest(m);
    platform::Assets::registerLibrary("default", lib);
    // Only entries flagged "preload" are listed here.
    EXPECT_EQ(lib->preloadIds(), std::vector<std::string>{"ghost"});
    EXPECT_FALSE(lib->load("ghost"));  // no loader installed
    EXPECT_FALSE(lib->load("ghost"));  // not tried twice
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("assets/images/ghost.png"), std::string::npos);
}

}  // namespace
