#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace testing_support {

// The fields of a WAV's format chunk, free to hold what no sane file would.
struct WavFields {
    std::uint16_t format = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    // channels x bytes per sample when unset
    std::optional<std::uint16_t> blockAlign = std::nullopt;
    std::uint32_t frames = 100;
};

// The bytes of a WAV file: a RIFF header, a 16-byte format chunk and the data chunk holding
// `frames` whole blocks of a quiet square wave.
inline std::string craftedWav(const WavFields& f) {
    const std::uint16_t align = f.blockAlign ? *f.blockAlign : static_cast<std::uint16_t>(f.channels * (f.bits / 8));
    const std::uint32_t dataBytes = f.frames * align;
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(f.format);
    u16(f.channels);
    u32(f.rate);
    u32(f.rate * align);
    u16(align);
    u16(f.bits);
    out += "data";
    u32(dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i)
        out += static_cast<char>((i / 64) % 2 ? 0x10 : 0xF0);
    return out;
}

}  // namespace testing_support
