#pragma once

#include <cstdint>

#include "platform/Sound.h"

namespace platform {

// One play of a sound on a mixer channel. The channel number may be reused by a later play; this
// handle then no longer reaches it.
class SdlSoundChannel final : public SoundChannel {
public:
    SdlSoundChannel(int channel, std::uint64_t generation) : channel_(channel), generation_(generation) {}

    void stop() override;
    // Whether this play is still sounding.
    [[nodiscard]] bool playing() const;

private:
    int channel_;
    std::uint64_t generation_;
};

}  // namespace platform
