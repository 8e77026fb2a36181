#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "platform/Sound.h"

struct Mix_Chunk;

namespace platform {

// A sound decoded into memory for the mixer. Made without a chunk it is silent (no audio device):
// play then gives no channel.
class SdlSound final : public Sound {
public:
    // Takes ownership of the chunk (may be null).
    explicit SdlSound(Mix_Chunk* chunk);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // On the first free channel; `loops` plays in all (0 and 1 both mean once). Nothing when the
    // sound is silent, `startMs` lies past its end, or every channel is busy.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0) override;

    [[nodiscard]] bool silent() const { return chunk_ == nullptr; }
    // Length in milliseconds (0 when silent).
    [[nodiscard]] double lengthMs() const;

private:
    Mix_Chunk* from(std::size_t offsetBytes);

    Mix_Chunk* chunk_;
    // Chunks that share the samples but start later, made on demand and kept while the sound lives
    // (a channel may still be playing one).
    std::map<std::size_t, Mix_Chunk*> tails_;
};

}  // namespace platform
