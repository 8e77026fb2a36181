/*
 * Plays mixer chunks: play turns a start time into a frame-aligned byte offset, takes a cached
 * chunk sharing the samples from that offset, and starts it on a free channel. The returned handle
 * carries the generation SdlAudio records for that channel. Tails are cleared before the main
 * chunk on release.
 */
#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <utility>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlSoundChannel.h"

namespace platform {

SdlSound::SdlSound(SdlPtr<Mix_Chunk> chunk) : chunk_(std::move(chunk)) {
    if (chunk_) SdlAudio::adopt(*this);
}

SdlSound::~SdlSound() {
    SdlAudio::forget(*this);
}

void SdlSound::release() {
    // Freeing a chunk also silences any channel still playing it.
    tails_.clear();
    chunk_.reset();
}

double SdlSound::lengthMs() const {
    const int frameBytes = SdlAudio::frameBytes(), frequency = SdlAudio::frequency();
    if (!chunk_ || frameBytes <= 0 || frequency <= 0) return 0;
    // Counts whole frames, then scales by the rate: 88200 bytes with 4-byte frames at 44100 Hz is
    // 22050 frames, so 500 ms.
    return static_cast<double>(chunk_->alen / static_cast<Uint32>(frameBytes)) * 1000.0 / frequency;
}

Mix_Chunk* SdlSound::from(std::size_t offsetBytes) {
    if (offsetBytes == 0) return chunk_.get();
    auto found = tails_.find(offsetBytes);
    if (found != tails_.end()) return found->second.get();
    // Allocated the mixer's way: Mix_FreeChunk frees it and leaves the shared samples alone.
    SdlPtr<Mix_Chunk> tail(static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk))));
    if (!tail) return nullptr;
    tail->allocated = 0;
    tail->abuf = chunk_->abuf + offsetBytes;
    tail->alen = chunk_->alen - static_cast<Uint32>(offsetBytes);
    tail->volume = chunk_->volume;
    return tails_.emplace(offsetBytes, std::move(tail)).first->second.get();
}

std::shared_ptr<SoundChannel> SdlSound::play(double startMs, int loops) {
    if (!chunk_ || !SdlAudio::isOpen()) return nullptr;
    std::size_t offset = 0;
    if (std::isfinite(startMs) && startMs > 0) {
        // Flooring to whole frames keeps the offset on a frame boundary: 250 ms at 44100 Hz is
        // 11025 frames, which is a 44100-byte offset with 4-byte frames.
        const double frames = std::floor(startMs * SdlAudio::frequency() / 1000.0);
        const double bytes = frames * SdlAudio::frameBytes();
        if (bytes >= static_cast<double>(chunk_->alen)) return nullptr;
        offset = static_cast<std::size_t>(bytes);
    }
    Mix_Chunk* chunk = from(offset);
    if (!chunk) return nullptr;
    // The mixer counts extra repeats, so loops 3 becomes 2 repeats.
    const int channel = Mix_PlayChannel(-1, chunk, loops > 1 ? loops - 1 : 0);
    if (channel < 0) return nullptr;
    return std::make_shared<SdlSoundChannel>(channel, SdlAudio::started(channel));
}

}  // namespace platform
