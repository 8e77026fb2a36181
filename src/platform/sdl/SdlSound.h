#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "platform/Sound.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform {

// A sound decoded into memory for the mixer. Made without a chunk it is silent (no audio device):
// play then gives no channel.
class SdlSound final : public Sound {
public:
    // The chunk may be null.
    explicit SdlSound(SdlPtr<Mix_Chunk> chunk);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // On the first free channel; `loops` plays in all (0 and 1 both mean once). Nothing when the
    // sound is silent, `startMs` lies past its end, or every channel is busy.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0) override;

    [[nodiscard]] bool silent() const { return chunk_ == nullptr; }
    // Length in milliseconds (0 when silent).
    [[nodiscard]] double lengthMs() const;
    // Frees the samples (and halts any channel playing them); silent from then on.
    void release();

private:
    Mix_Chunk* from(std::size_t offsetBytes);

    SdlPtr<Mix_Chunk> chunk_;
    // Chunks that share the samples but start later, made on demand and kept while the sound lives
    // (a channel may still be playing one). Declared after the chunk, so they go first.
    std::map<std::size_t, SdlPtr<Mix_Chunk>> tails_;
};

}  // namespace platform
