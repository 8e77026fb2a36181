/*
 * Writes a 44-byte PCM WAV header followed by the samples, with every field little-endian through
 * the u32 and u16 helpers.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testing_support {

// A mono 16-bit WAV of a quiet square wave.
inline void writeWav(const std::filesystem::path& path, int milliseconds, int rate = 22050) {
    // For example, 22050 Hz for 200 ms gives 4410 samples and 8820 data bytes.
    const std::uint32_t samples =
        static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus the data.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Byte rate, then block align (2 bytes per mono 16-bit frame), then bits per sample.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    // The sign flips every 50 samples, so one period is 100 samples; -2000 stored as uint16 keeps
    // its two's-complement bits.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

}  // namespace testing_support
