#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/sdl/SdlAssetLoader.h"

namespace {

namespace fs = std::filesystem;

class SdlAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vael-sdl-images-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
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

TEST_F(SdlAssetLoaderTest, MissingOrBrokenImagesGiveNothing) {
    std::ofstream(folder / "broken.png") << "not a picture";
    EXPECT_FALSE(loader.loadImage((folder / "missing.png").string()));
    EXPECT_FALSE(loader.loadImage((folder / "broken.png").string()));
}

}  // namespace
