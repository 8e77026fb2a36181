#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/AssetBudget.h"
#include "platform/AssetLibrary.h"

namespace platform {

// PNG images through SDL_image into straight ARGB pixel buffers; sounds and music through the mixer
// as chunks decoded in memory. Without an audio device a sound file that passes its header check
// gives a silent sound, so the game goes on without further warnings.
//
// Only regular files up to MAX_FILE_BYTES are read, a PNG whose header claims a side above
// MAX_IMAGE_SIDE is refused before it is decoded, and so is a WAV of a kind the game's sounds are
// not (see WavHeader). Everything this loader has decoded and that is still in use stays within a
// budget, counted from the headers before decoding: an asset that would go past it is refused.
// All of these give nothing.
class SdlAssetLoader final : public AssetLoader {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 32 * 1024 * 1024;
    static constexpr std::uint32_t MAX_IMAGE_SIDE = 4096;
    static constexpr std::uint64_t MAX_DECODED_BYTES = 256 * 1024 * 1024;

    explicit SdlAssetLoader(std::uint64_t budgetBytes = MAX_DECODED_BYTES);

    std::shared_ptr<PixelBuffer> loadImage(const std::string& path) override;
    std::shared_ptr<Sound> loadSound(const std::string& path, bool music) override;

    // Bytes of the decoded assets still alive.
    [[nodiscard]] std::uint64_t decodedBytes() const { return budget_.used(); }

private:
    AssetBudget budget_;
};

}  // namespace platform
