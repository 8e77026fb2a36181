#pragma once

#include <memory>

namespace platform {

// One play of a sound. Stopping a channel whose play has ended (or been replaced) does nothing.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // Plays from `startMs` milliseconds in, `loops` times in all (0 and 1 both mean once).
    // Gives no channel when the sound cannot be played (no audio device, no free channel).
    virtual std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0) = 0;
};

}  // namespace platform
