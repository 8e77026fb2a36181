/*
 * Tests platform::SdlAssetLoader against files written into a fresh temporary folder for each
 * test. A PNG round trip checks that pixels come back as straight ARGB. Hand-built and saved PNGs
 * check that the side bound and the byte budget are enforced from the header before any decoding.
 * Special files check that only regular files are read. SetUp creates the folder, TearDown removes
 * it, and pngHeader and savePng produce the inputs.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/SdlAssetLoader.h"
#include "support/sdl/SdlAllocationWatch.h"
#include "support/sdl/WavFile.h"

namespace {

namespace fs = std::filesystem;

class SdlAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and remove_all clears anything left
        // by an earlier run.
        folder = fs::temp_directory_path() / ("vael-sdl-images-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    platform::SdlAssetLoader loader;
};

TEST_F(SdlAssetLoaderTest, PngsComeBackAsStraightArgb) {
    // Half-transparent and fully transparent pixels keep their colour: nothing is premultiplied.
    const std::uint32_t pixels[] = {0xFFFF0000, 0x80102030, 0x00ABCDEF, 0xFF000000, 0x01FFFFFF, 0xFFA1ADB3};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    // Pitch is in bytes and rows may be padded, so the row start is pitch / 4 in 32-bit pixels
    // rather than the width.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = pixels[y * 3 + x];
    const std::string path = (folder / "probe.png").string();
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);

    auto buffer = loader.loadImage(path);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->width(), 3);
    EXPECT_EQ(buffer->height(), 2);
    EXPECT_TRUE(buffer->transparent());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buffer->getPixel32(i % 3, i / 3), pixels[i]) << "pixel " << i;
}

// A PNG that is only a header claiming `width` x `height`, with a correct checksum, then an end.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // PNG stores lengths and fields big-endian, most significant byte first.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // CRC-32 with the reflected polynomial, as PNG chunks use; 0 - (c & 1) is all ones only when
    // the low bit is set, so the polynomial is XORed in just then. It covers the chunk type and
    // data, not the length.
    auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFF;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
        }
        return ~c;
    };
    // Bit depth 8, colour type 6 (RGBA), then zero compression, filter and interlace: 13 data
    // bytes, matching the length written before the chunk.
    const std::string ihdr = "IHDR" + u32(width) + u32(height) + std::string("\x08\x06\0\0\0", 5);
    const std::string iend = "IEND";
    // There is no IDAT chunk, so there is nothing to decode: 8 + 33 for IHDR + 12 for the empty
    // IEND gives 45 bytes.
    return std::string("\x89PNG\r\n\x1a\n", 8) + u32(13) + ihdr + u32(crc(ihdr)) + u32(0) + iend +
           u32(crc(iend));
}

void savePng(int width, int height, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    // A failing ASSERT here returns only from this helper; the calling test carries on.
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST_F(SdlAssetLoaderTest, ImagesBeyondTheSizeBoundAreRefusedBeforeDecoding) {
    // At 4 bytes per pixel, 60000 x 60000 would be 14.4 GB, so only a check of the header can
    // refuse it.
    std::ofstream(folder / "claims-huge.png", std::ios::binary) << pngHeader(60000, 60000);
    EXPECT_LT(fs::file_size(folder / "claims-huge.png"), 64u);
    EXPECT_FALSE(loader.loadImage((folder / "claims-huge.png").string()));

    // One past the bound on either axis is refused and exactly the bound is accepted, so the limit
    // is inclusive.
    const int bound = static_cast<int>(platform::SdlAssetLoader::MAX_IMAGE_SIDE);
    savePng(bound + 1, 1, (folder / "wide.png").string());
    savePng(1, bound + 1, (folder / "tall.png").string());
    savePng(bound, 2, (folder / "widest-allowed.png").string());
    EXPECT_FALSE(loader.loadImage((folder / "wide.png").string()));
    EXPECT_FALSE(loader.loadImage((folder / "tall.png").string()));
    auto widest = loader.loadImage((folder / "widest-allowed.png").string());
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width(), bound);
}

// A PNG of a few kilobytes can hold megabytes of pixels: the budget is checked against the size in
// its header, so an image past it is never decoded at all.
TEST_F(SdlAssetLoaderTest, AnImagePastTheBudgetIsRefusedBeforeItIsDecoded) {
    savePng(1024, 1024, (folder / "large.png").string());
    savePng(2, 3, (folder / "small.png").string());
    // The 1024 x 1024 image needs 4 MiB against a 1 MiB budget; the 2 x 3 image needs 24 bytes.
    platform::SdlAssetLoader tight(1024 * 1024);
    {
        testing_support::SdlAllocationWatch watch(64 * 1024 * 1024);
        EXPECT_FALSE(tight.loadImage((folder / "large.png").string()));
        // A largest allocation under 64 KiB shows no full pixel buffer was made.
        EXPECT_LT(watch.largest(), 64u * 1024) << "the picture was decoded";
    }
    auto small = tight.loadImage((folder / "small.png").string());
    ASSERT_TRUE(small);
    // Only the accepted image counts: 2 x 3 pixels x 4 bytes; the refused one adds nothing.
    EXPECT_EQ(tight.decodedBytes(), 2u * 3 * 4);
}

// Devices, pipes and folders in an asset's place are not read: they would never end or block.
TEST_F(SdlAssetLoaderTest, OnlyRegularFilesAreRead) {
    // Reading /dev/zero through the link would never end, and a FIFO with no writer would block.
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_directories(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    for (const char* name : {"zero", "folder", "fifo"}) {
        const std::string path = (folder / name).string();
        EXPECT_FALSE(loader.loadImage(path)) << name;
        EXPECT_FALSE(loader.loadSound(path, false)) << name;
        EXPECT_FALSE(loader.loadSound(path, true)) << name;
    }
    testing_support::writeWav(folder / "tone.wav", 50);
    // A real WAV still loads, so the refusals above are not a blanket failure of loadSound.
    EXPECT_TRUE(loader.loadSound((folder / "tone.wav").string(), false));
}

TEST_F(SdlAssetLoaderTest, MissingOrBrokenImagesGiveNothing) {
    std::ofstream(folder / "broken.png") << "not a picture";
    EXPECT_FALSE(loader.loadImage((folder / "missing.png").string()));
    EXPECT_FALSE(loader.loadImage((folder / "broken.png").string()));
}

}  // namespace
