#pragma once

#include "platform/AssetLibrary.h"

namespace platform {

// Images through SDL_image (any format it reads, PNG above all) into straight ARGB pixel buffers;
// sounds and music through the mixer as chunks decoded in memory. Without an audio device a sound
// file that exists gives a silent sound, so the game goes on without further warnings.
class SdlAssetLoader final : public AssetLoader {
public:
    std::shared_ptr<PixelBuffer> loadImage(const std::string& path) override;
    std::shared_ptr<Sound> loadSound(const std::string& path, bool music) override;
};

}  // namespace platform
