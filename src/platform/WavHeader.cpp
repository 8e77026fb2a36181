/*
 * Validates a RIFF/WAVE header by walking its chunks and then checking the declared format against
 * the supported set. Each little-endian read comes after a bounds check on the chunk, so reads
 * stay inside the bytes. The resulting header sizes the later conversion: frames() divides the
 * data bytes by the frame size, and convertedBytes scales that to an output rate, saturating on
 * overflow.
 */
#include "platform/WavHeader.h"

#include <limits>

namespace platform {
namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    // Builds the value from the highest byte down, so bytes 0x34 0x12 read with width 2 give
    // 0x1234.
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::optional<WavHeader> WavHeader::read(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;

    bool haveFormat = false;
    std::uint16_t format = 0, blockAlign = 0;
    WavHeader h;
    // Chunks are padded to an even length; the first format chunk counts and the data chunk ends
    // the walk, as the decoder reads them.
    for (std::uint64_t at = 12;;) {
        // Positions are 64-bit, so at + 8 and body + length cannot wrap even when a chunk length
        // is near 2^32.
        if (at + 8 > bytes.size()) return std::nullopt;  // no data chunk
        const std::string_view id = bytes.substr(static_cast<std::size_t>(at), 4);
        const std::uint64_t length = littleEndian(bytes, static_cast<std::size_t>(at) + 4, 4);
        const std::uint64_t body = at + 8;
        // The chunk's whole body must lie within the bytes, the data chunk included.
        if (body + length > bytes.size()) return std::nullopt;
        const auto b = static_cast<std::size_t>(body);
        if (id == "fmt " && !haveFormat) {
            // Sixteen bytes cover every field read below, the last being the bit depth at offset
            // 14.
            if (length < 16) return std::nullopt;
            format = static_cast<std::uint16_t>(littleEndian(bytes, b, 2));
            h.channels_ = static_cast<std::uint16_t>(littleEndian(bytes, b + 2, 2));
            h.rate_ = littleEndian(bytes, b + 4, 4);
            blockAlign = static_cast<std::uint16_t>(littleEndian(bytes, b + 12, 2));
            h.bits_ = static_cast<std::uint16_t>(littleEndian(bytes, b + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            // A data chunk that comes before any format chunk fails the read instead of being
            // skipped.
            if (!haveFormat) return std::nullopt;
            h.dataBytes_ = static_cast<std::uint32_t>(length);
            break;
        }
        // An odd length skips one pad byte, so a 5-byte chunk at 12 moves the walk to 26.
        at = body + length + (length & 1);
    }

    if (format == FORMAT_PCM && (h.bits_ == 8 || h.bits_ == 16 || h.bits_ == 32)) {
        h.encoding_ = Encoding::Integer;
    } else if (format == FORMAT_FLOAT && h.bits_ == 32) {
        h.encoding_ = Encoding::Float;
    } else {
        return std::nullopt;
    }
    if (h.channels_ < 1 || h.channels_ > MAX_CHANNELS) return std::nullopt;
    if (h.rate_ < MIN_RATE || h.rate_ > MAX_RATE) return std::nullopt;
    // The block alignment must match the samples, so 2 channels of 16 bits need 4 bytes per frame.
    if (blockAlign != h.channels_ * (h.bits_ / 8)) return std::nullopt;
    return h;
}

std::uint64_t WavHeader::frames() const {
    const std::uint32_t frameBytes = channels_ * (bits_ / 8u);
    // A frame size of 0 occurs for a default header with no channels. Otherwise 1000 data bytes at
    // 4 bytes per frame give 250 frames.
    return frameBytes == 0 ? 0 : dataBytes_ / frameBytes;
}

std::uint64_t WavHeader::convertedBytes(std::uint32_t rate, std::uint32_t frameBytes) const {
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // A header with no rate saturates rather than dividing by zero.
    if (rate_ == 0) return most;
    // Both factors are below 2^32, so neither the product nor the rounding up can wrap.
    const std::uint64_t outFrames = (frames() * rate + rate_ - 1) / rate_;
    std::uint64_t bytes = 0;
    // The GCC/Clang builtin reports overflow of the byte count, which then saturates to the
    // largest value.
    return __builtin_mul_overflow(outFrames, std::uint64_t{frameBytes}, &bytes) ? most : bytes;
}

}  // namespace platform
