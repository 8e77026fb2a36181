#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The format a WAV file declares, read from its RIFF chunks before any sample is decoded: a
// header of a few bytes decides how much memory the conversion for the audio device takes.
// Only plain samples (PCM of 8, 16 or 32 bits, or 32-bit float) of one or two channels at the
// rates sounds are made at pass; the rest is refused.
class WavHeader {
public:
    static constexpr std::uint32_t MIN_RATE = 8000;
    static constexpr std::uint32_t MAX_RATE = 192000;
    static constexpr std::uint16_t MAX_CHANNELS = 2;

    enum class Encoding { Integer, Float };

    // Nothing when the bytes are not a whole RIFF/WAVE header with a format chunk before a data
    // chunk that the file holds in full, or when the format is not one the game plays.
    static std::optional<WavHeader> read(std::string_view bytes);

    [[nodiscard]] Encoding encoding() const { return encoding_; }
    [[nodiscard]] std::uint16_t channels() const { return channels_; }
    [[nodiscard]] std::uint32_t rate() const { return rate_; }
    [[nodiscard]] std::uint16_t bitsPerSample() const { return bits_; }
    [[nodiscard]] std::uint32_t dataBytes() const { return dataBytes_; }
    [[nodiscard]] std::uint64_t frames() const;

    // The size of the samples once resampled to `rate` frames per second of `frameBytes` each;
    // saturates instead of wrapping.
    [[nodiscard]] std::uint64_t convertedBytes(std::uint32_t rate, std::uint32_t frameBytes) const;

private:
    Encoding encoding_ = Encoding::Integer;
    std::uint16_t channels_ = 0;
    std::uint32_t rate_ = 0;
    std::uint16_t bits_ = 0;
    std::uint32_t dataBytes_ = 0;
};

}  // namespace platform
