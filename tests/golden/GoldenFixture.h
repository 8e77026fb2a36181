#pragma once

// For the golden suite only: it links platform_sdl and includes SDL.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/AssetLibrary.h"
#include "platform/Manifest.h"
#include "platform/sdl/SdlAssetLoader.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScriptedRandom.h"
#include "support/TickFixture.h"
#include "support/sdl/OffscreenCanvas.h"

namespace golden_testing {

// A screen as the player sees it: the generated assets, a fixed random seed, a hand-driven tick,
// and a 480 x 480 software-rendered window over the background colour.
//
// `expectGolden(name)` compares the picture with tests/golden/pictures/<name>.png and always
// writes what was drawn to <build>/snapshots/golden_<name>.png for a person to look at.
// VAEL_REGENERATE_GOLDEN=1 in the environment writes the kept picture instead of comparing.
class GoldenFixture : public testing_support::TickFixture {
protected:
    static constexpr int SIZE = 480;
    static constexpr std::uint64_t SEED = 20240611;
    // A pixel differs when one of its channels is further off than this; a picture matches while
    // at most MAX_DIFFERING of its pixels differ (scaling and smoothing may round differently on
    // another SDL build).
    static constexpr int CHANNEL_TOLERANCE = 8;
    static constexpr double MAX_DIFFERING = 0.005;

    void SetUp() override {
        const std::string dir = assetDir();
        auto manifest = platform::Manifest::fromFile(dir + "manifest");
        ASSERT_TRUE(manifest) << "no generated assets in " << dir << " (build the `assets` target)";
        manifest->rootPath = dir;
        assets_.library()->addFromManifest(*manifest);
    }

    void expectGolden(const std::string& name) { expectGolden(name, canvas); }
    // The same for a picture drawn on another canvas (another window size).
    void expectGolden(const std::string& name, testing_support::OffscreenCanvas& target) {
        const std::string drawn = testing_support::writeSnapshot(target, "golden_" + name);
        const std::filesystem::path kept = keptPicture(name);
        const char* regenerate = std::getenv("VAEL_REGENERATE_GOLDEN");
        if (regenerate && std::strcmp(regenerate, "1") == 0) {
            ASSERT_TRUE(target.savePng(kept.string())) << "could not write " << kept;
            std::printf("golden picture written: %s\n", kept.c_str());
            return;
        }
        expectLikeKept(kept, target, drawn);
    }
    // Compares a picture drawn another way (through a window's hardware renderer) with the kept
    // one, which it never writes; what was drawn goes to <build>/snapshots/<snapshot>.png.
    template <class Canvas>
    void expectLikeGolden(const std::string& name, const Canvas& target, const std::string& snapshot) {
        expectLikeKept(keptPicture(name), target, testing_support::writeSnapshot(target, snapshot));
    }

    testing_support::OffscreenCanvas canvas{SIZE, SIZE};

private:
    static std::filesystem::path keptPicture(const std::string& name) {
        return std::filesystem::path(VAEL_GOLDEN_DIR) / (name + ".png");
    }

    template <class Canvas>
    void expectLikeKept(const std::filesystem::path& kept, const Canvas& target, const std::string& drawn) {
        SDL_Surface* loaded = IMG_Load(kept.c_str());
        ASSERT_NE(loaded, nullptr) << "no kept picture " << kept
                                   << "; run with VAEL_REGENERATE_GOLDEN=1 to make it";
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        const bool sameSize = picture->w == target.width() && picture->h == target.height();
        int differing = 0;
        int firstX = -1;
        int firstY = -1;
        for (int y = 0; sameSize && y < picture->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
            for (int x = 0; x < picture->w; ++x) {
                std::uint32_t want;
                std::memcpy(&want, row + x * 4, 4);
                if (testing_support::rgbNear(target.rgb(x, y), want & 0xFFFFFF, CHANNEL_TOLERANCE)) continue;
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
        const int w = picture->w;
        const int h = picture->h;
        SDL_FreeSurface(picture);
        ASSERT_TRUE(sameSize) << kept << " is " << w << " x " << h;
        EXPECT_LE(differing, static_cast<int>(MAX_DIFFERING * w * h))
            << differing << " pixels differ from " << kept << ", the first at (" << firstX << ", " << firstY
            << "); drawn: " << (drawn.empty() ? std::string("(not written)") : drawn);
    }

    testing_support::SeededRandom random_{SEED};
    testing_support::ScopedAssets assets_{std::make_shared<platform::AssetLibrary>(),
                                          std::make_shared<platform::SdlAssetLoader>()};
    testing_support::ScopedCaches caches_;

    // CTest's environment names the build folder; a sanitizer build uses its own assets.
    static std::string assetDir() {
        const char* build = std::getenv("VAEL_BUILD_DIR");
        return build && *build ? std::string(build) + "/bin/assets/" : std::string(VAEL_ASSET_DIR) + "/";
    }
};

}  // namespace golden_testing
