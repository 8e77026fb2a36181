#pragma once

#include <cstdint>

namespace platform {

class SdlSound;

// The mixer device, opened once per application. Without a device every sound is silent: one
// warning, then nothing fails. Channel numbers are reused by the mixer, so each play started on a
// channel gets a generation number that is never handed out again; a stop names (channel,
// generation) and only halts that very play. The samples of every sound decoded for the device are
// freed when it closes, before the mixer goes: those sounds are silent from then on.
class SdlAudio {
public:
    static constexpr int CHANNELS = 32;

    // Opens the default device; false (and a warning) when there is none.
    static bool open();
    // Halts every channel, frees the samples of every sound still holding some, and closes the device.
    static void close();
    [[nodiscard]] static bool isOpen();

    // Records that a new play started on `channel`; gives its generation.
    static std::uint64_t started(int channel);
    // Whether the play (channel, generation) is still the latest one on that channel.
    [[nodiscard]] static bool isLatest(int channel, std::uint64_t generation);
    // Bytes per sample frame and frames per second of the open device (0 when closed).
    [[nodiscard]] static int frameBytes();
    [[nodiscard]] static int frequency();

    // A sound holding samples, from when it got them until it is destroyed.
    static void adopt(SdlSound& sound);
    static void forget(SdlSound& sound);
};

}  // namespace platform
