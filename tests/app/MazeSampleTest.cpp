// The maze sample the build ships is the intended picture: decoded from the generated PNG it is
// exactly the design, two opaque colours and nothing an editor or encoder slipped in.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "assetgen/MazeDesign.h"

namespace {

// The build's generated asset folder; VAEL_BUILD_DIR, when set, names another build folder.
std::string assetFolder() {
    const char* build = std::getenv("VAEL_BUILD_DIR");
    return build ? std::string(build) + "/bin/assets" : std::string(VAEL_ASSET_DIR);
}

TEST(MazeSample, TheGeneratedPictureIsTheDesignedGrid) {
    const std::string path = assetFolder() + "/images/maze.png";
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded) << path << ": " << IMG_GetError();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    ASSERT_TRUE(picture);

    const auto& rows = assetgen::maze::ROWS;
    const int height = static_cast<int>(std::size(rows));
    const int width = static_cast<int>(rows[0].size());
    ASSERT_EQ(picture->w, width);
    ASSERT_EQ(picture->h, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture->pixels) +
                                                                 y * picture->pitch);
        for (int x = 0; x < width; ++x) {
            const char cell = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const std::uint32_t expected = cell == assetgen::maze::WALL_CHAR ? assetgen::maze::WALL : assetgen::maze::FLOOR;
            EXPECT_EQ(row[x], expected) << x << "," << y;
        }
    }
}

TEST(MazeSample, TheManifestListsItForPreloading) {
    std::ifstream manifest(assetFolder() + "/manifest");
    ASSERT_TRUE(manifest);
    std::string line;
    bool listed = false;
    while (std::getline(manifest, line)) listed = listed || line == "image maze images/maze.png preload";
    EXPECT_TRUE(listed);
}

}  // namespace
