#include "platform/sdl/SdlAssetLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <utility>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlSound.h"

namespace platform {

std::shared_ptr<PixelBuffer> SdlAssetLoader::loadImage(const std::string& path) {
    SdlPtr<SDL_Surface> loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    const SdlPtr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    loaded.reset();
    if (!argb) return nullptr;

    auto buffer = std::make_shared<PixelBuffer>(argb->w, argb->h, true, 0);
    buffer->lock();
    if (SDL_LockSurface(argb.get()) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                buffer->setPixel32(x, y, row[x]);
        }
        SDL_UnlockSurface(argb.get());
    }
    buffer->unlock();
    return buffer;
}

std::shared_ptr<Sound> SdlAssetLoader::loadSound(const std::string& path, bool /*music*/) {
    if (!SdlAudio::isOpen()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
        return std::make_shared<SdlSound>(nullptr);
    }
    // The stream is ours to close: the mixer leaves it open when the file is not a sound it reads.
    SdlPtr<SDL_RWops> file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) return nullptr;
    SdlPtr<Mix_Chunk> chunk(Mix_LoadWAV_RW(file.get(), 0));
    if (!chunk) return nullptr;
    return std::make_shared<SdlSound>(std::move(chunk));
}

}  // namespace platform
