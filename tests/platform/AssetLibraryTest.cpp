/*
 * Tests AssetLibrary loading from a manifest. Ids that name the same file of the same kind share
 * one decode, a file that fails is tried once but warned about once per id, and a file is decoded
 * again once nothing holds the earlier result. CountingLoader keys its counts by kind and path, so
 * sound and music lines for one file count separately.
 */
#include "platform/AssetLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Manifest.h"
#include "support/LogCapture.h"
#include "support/ScopedAssets.h"

namespace {

using namespace platform;

class SilentSound final : public Sound {
public:
    // Returns no channel; these tests only exercise loading.
    std::shared_ptr<SoundChannel> play(double, int) override { return nullptr; }
};

// Counts the decodes of each file; files whose name starts with "bad" cannot be loaded.
class CountingLoader final : public AssetLoader {
public:
    std::shared_ptr<PixelBuffer> loadImage(const std::string& path) override {
        ++decodes["image " + path];
        // rfind with position 0 is a prefix test, so "bad.png" fails while a name that merely
        // contains "bad" later loads.
        return path.rfind("bad", 0) == 0 ? nullptr : std::make_shared<PixelBuffer>(2, 2);
    }
    std::shared_ptr<Sound> loadSound(const std::string& path, bool music) override {
        ++decodes[(music ? "music " : "sound ") + path];
        return path.rfind("bad", 0) == 0 ? nullptr : std::make_shared<SilentSound>();
    }
    std::map<std::string, int> decodes;
};

class AssetLibraryTest : public ::testing::Test {
protected:
    std::shared_ptr<CountingLoader> loader = std::make_shared<CountingLoader>();
    testing_support::ScopedAssets assets{nullptr, loader};
};

TEST_F(AssetLibraryTest, LinesNamingTheSameFileShareOneDecode) {
    AssetLibrary library;
    library.addFromManifest(Manifest::parse("image a same.png\n"
                                            "image b same.png preload\n"
                                            "image c other.png\n"
                                            "sound s1 tone.wav\n"
                                            "sound s2 tone.wav\n"
                                            "music m tone.wav\n"));
    for (const char* id : {"a", "b", "c"})
        ASSERT_TRUE(library.getImage(id)) << id;
    for (const char* id : {"s1", "s2", "m"})
        ASSERT_TRUE(library.getSound(id)) << id;
    EXPECT_EQ(library.getImage("a"), library.getImage("b"));
    EXPECT_NE(library.getImage("a"), library.getImage("c"));
    EXPECT_EQ(library.getSound("s1"), library.getSound("s2"));
    const std::map<std::string, int> once = {
        {"image same.png", 1}, {"image other.png", 1}, {"sound tone.wav", 1}, {"music tone.wav", 1}};
    EXPECT_EQ(loader->decodes, once);
}

TEST_F(AssetLibraryTest, AFileThatCannotBeLoadedIsTriedOnceAndReportedForEachId) {
    testing_support::LogCapture log;
    AssetLibrary library;
    library.addFromManifest(Manifest::parse("image x bad.png\nimage y bad.png\nimage z bad.png\n"));
    for (const char* id : {"x", "y", "z", "x"})
        EXPECT_FALSE(library.getImage(id)) << id;
    EXPECT_EQ(loader->decodes, (std::map<std::string, int>{{"image bad.png", 1}}));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[1], "[AssetLibrary] WARNING: Could not load \"bad.png\" for asset \"y\"");
    EXPECT_TRUE(library.couldNotLoad("z"));
}

TEST_F(AssetLibraryTest, AFileIsDecodedAgainOnceNothingHoldsItsFirstDecode) {
    AssetLibrary library;
    library.addFromManifest(Manifest::parse("image a same.png\n"));
    // The returned pointer is discarded at once, so nothing holds this decode when b asks for the
    // same file, and a second decode follows.
    library.getImage("a");
    library.addFromManifest(Manifest::parse("image a same.png\nimage b same.png\n"));
    EXPECT_TRUE(library.getImage("b"));
    EXPECT_EQ(loader->decodes["image same.png"], 2);
}

}  // namespace
