#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/AssetLibrary.h"

namespace platform {

// PNG images through SDL_image into straight ARGB pixel buffers; sounds and music through the mixer
// as chunks decoded in memory. Without an audio device a sound file that passes its header check
// gives a silent sound, so the game goes on without further warnings.
//
// Only regular files up to MAX_FILE_BYTES are read, a PNG whose header claims a side above
// MAX_IMAGE_SIDE is refused before it is decoded, and so is a WAV of a kind the game's sounds are
// not (see WavHeader); all of these give nothing.
class SdlAssetLoader final : public AssetLoader {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 32 * 1024 * 1024;
    static constexpr std::uint32_t MAX_IMAGE_SIDE = 4096;

    std::shared_ptr<PixelBuffer> loadImage(const std::string& path) override;
    std::shared_ptr<Sound> loadSound(const std::string& path, bool music) override;
};

}  // namespace platform
