/*
 * Acts on its mixer channel only while SdlAudio says this handle's generation is the channel's
 * latest, leaving reused channels alone.
 */
#include "platform/sdl/SdlSoundChannel.h"

#include <SDL_mixer.h>

#include "platform/sdl/SdlAudio.h"

namespace platform {

void SdlSoundChannel::stop() {
    if (SdlAudio::isLatest(channel_, generation_)) Mix_HaltChannel(channel_);
}

bool SdlSoundChannel::playing() const {
    return SdlAudio::isLatest(channel_, generation_) && Mix_Playing(channel_) != 0;
}

}  // namespace platform
