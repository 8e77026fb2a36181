/*
 * Checks WavHeader::read, which takes a whole WAV file as a byte string and gives an empty result
 * for anything it refuses. craftedWav builds well-formed files from WavFields, whose defaults
 * match the game's 16-bit mono sounds, and the tests then cut, overwrite or splice those bytes. An
 * accepted header reports encoding, channels, rate, sample width, frame count and data size.
 * convertedBytes gives the size the sound takes once converted to another rate and frame size.
 */
#include "platform/WavHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/CraftedWav.h"

namespace {

using platform::WavHeader;
using testing_support::craftedWav;
using testing_support::WavFields;

// Writes a 32-bit value as four bytes, lowest first, the byte order of the RIFF length fields it
// overwrites below.
std::string le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// The game's own sounds: 16-bit PCM, mono, 44,100 Hz.
const std::string gameSound = craftedWav({.rate = 44100, .frames = 441});

TEST(WavHeaderTest, FormatsTheGameCanPlayAreRead) {
    struct Case {
        const char* name;
        WavFields fields;
        WavHeader::Encoding encoding;
    };
    // The accepted range: rates from 8000 to 192000 Hz, one or two channels, and either 8-, 16- or
    // 32-bit integer samples or 32-bit float under format 3.
    const std::vector<Case> cases = {
        {"the game's own", {.rate = 44100, .frames = 441}, WavHeader::Encoding::Integer},
        {"8-bit stereo at the lowest rate", {.channels = 2, .rate = 8000, .bits = 8}, WavHeader::Encoding::Integer},
        {"32-bit mono at the highest rate", {.rate = 192000, .bits = 32}, WavHeader::Encoding::Integer},
        {"float stereo", {.format = 3, .channels = 2, .rate = 48000, .bits = 32}, WavHeader::Encoding::Float},
    };
    for (const Case& c : cases) {
        const auto header = WavHeader::read(craftedWav(c.fields));
        ASSERT_TRUE(header) << c.name;
        EXPECT_EQ(header->encoding(), c.encoding) << c.name;
        EXPECT_EQ(header->channels(), c.fields.channels) << c.name;
        EXPECT_EQ(header->rate(), c.fields.rate) << c.name;
        EXPECT_EQ(header->bitsPerSample(), c.fields.bits) << c.name;
        EXPECT_EQ(header->frames(), c.fields.frames) << c.name;
        // The data size is frames times channels times bytes per sample; for the game's own sound
        // that is 441 × 1 × 2 = 882 bytes.
        EXPECT_EQ(header->dataBytes(), c.fields.frames * c.fields.channels * (c.fields.bits / 8u)) << c.name;
    }
}

TEST(WavHeaderTest, FormatsNoGameSoundUsesAreRefused) {
    // Block alignment must equal channels times bytes per sample: two 16-bit channels need 4, so a
    // value of 2 is refused, and so is 4 for one channel.
    const std::vector<std::pair<const char*, WavFields>> cases = {
        {"1 Hz", {.rate = 1}},
        {"just under the lowest rate", {.rate = 7999}},
        {"just over the highest rate", {.rate = 192001}},
        {"a rate that wraps when multiplied", {.rate = 0xFFFFFFFF}},
        {"no channel", {.channels = 0, .blockAlign = 2}},
        {"3 channels", {.channels = 3}},
        {"12-bit", {.bits = 12, .blockAlign = 2}},
        {"24-bit", {.bits = 24}},
        {"no bits", {.bits = 0, .blockAlign = 2}},
        {"block alignment larger than a frame", {.blockAlign = 4}},
        {"block alignment smaller than a frame", {.channels = 2, .blockAlign = 2}},
        {"no block alignment", {.blockAlign = 0}},
        {"compressed (ADPCM)", {.format = 2, .bits = 4, .blockAlign = 1}},
        {"extensible", {.format = 0xFFFE}},
        {"16-bit float", {.format = 3}},
    };
    for (const auto& [name, fields] : cases)
        EXPECT_FALSE(WavHeader::read(craftedWav(fields))) << name;
}

TEST(WavHeaderTest, MalformedOrTruncatedFilesAreRefused) {
    // Every cut short of the whole header and data.
    for (std::size_t size = 0; size < gameSound.size(); ++size)
        EXPECT_FALSE(WavHeader::read(gameSound.substr(0, size))) << "cut at " << size << " bytes";

    // Returns a copy of the file with the bytes at `at` overwritten by `part`, keeping its length.
    auto with = [](std::string bytes, std::size_t at, const std::string& part) {
        return bytes.replace(at, part.size(), part);
    };
    // The offsets follow craftedWav's layout: 0 is the RIFF tag, 8 the WAVE tag, 12 the format
    // chunk's id, 16 its length, 36 the data chunk's id and 40 its length. The last case splices
    // an empty data chunk in before the format chunk.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not RIFF", with(gameSound, 0, "RIFX")},
        {"not WAVE", with(gameSound, 8, "AVI ")},
        {"a data chunk longer than the file", with(gameSound, 40, le32(0x7FFFFFFF))},
        {"a data chunk length that wraps", with(gameSound, 40, le32(0xFFFFFFFF))},
        {"a format chunk shorter than its fields", with(gameSound, 16, le32(14))},
        {"a format chunk longer than the file", with(gameSound, 16, le32(0xFFFFFFF0))},
        {"no format chunk before the data", with(gameSound, 12, "junk")},
        {"no data chunk", with(gameSound, 36, "junk")},
        {"data before the format", gameSound.substr(0, 12) + "data" + le32(0) + gameSound.substr(12)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(WavHeader::read(bytes)) << name;
}

TEST(WavHeaderTest, OtherChunksAreSkippedWithTheirPadding) {
    // An odd-length chunk is followed by one pad byte.
    const std::string list = "LIST" + le32(3) + std::string("abc\0", 4);
    // The LIST chunk is declared 3 bytes long but takes 4 with its pad; a reader that skipped only
    // 3 would land one byte short of the next chunk id. Here it goes before the format chunk; on
    // the next line, between the format and data chunks.
    const std::string before = gameSound.substr(0, 12) + list + gameSound.substr(12);
    const std::string between = gameSound.substr(0, 36) + list + gameSound.substr(36);
    // A second format chunk does not override the first.
    const std::string secondFormat =
        gameSound.substr(0, 36) + "fmt " + le32(16) + craftedWav({.rate = 1}).substr(20, 16) + gameSound.substr(36);
    // secondFormat's extra chunk carries the format body of a 1 Hz file, which read alone would
    // refuse. The read still reports 44100 Hz and 441 frames, so the later chunk is skipped.
    for (const std::string& bytes : {before, between, secondFormat}) {
        const auto header = WavHeader::read(bytes);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->rate(), 44100u);
        EXPECT_EQ(header->frames(), 441u);
    }
}

// convertedBytes(rate, frameBytes) scales the frame count to the new rate, rounds any part frame
// up and multiplies by the frame size. Here 441 × 48000 / 44100 = 480 frames, and × 4 gives 1920
// bytes.
TEST(WavHeaderTest, ConvertedSizeRoundsUpAndSaturates) {
    // 441 frames at 44.1 kHz are 10 ms: 480 frames at 48 kHz, 4 bytes each in 16-bit stereo.
    EXPECT_EQ(WavHeader::read(gameSound)->convertedBytes(48000, 4), 480u * 4);
    // 3 frames at 44.1 kHz are 3.27 frames at 48 kHz: the part frame counts.
    EXPECT_EQ(WavHeader::read(craftedWav({.rate = 44100, .frames = 3}))->convertedBytes(48000, 1), 4u);
    // A megabyte at 8 kHz taken to the widest rate and frame there are does not wrap round.
    const auto long8k = WavHeader::read(craftedWav({.rate = 8000, .bits = 8, .frames = 1 << 20}));
    ASSERT_TRUE(long8k);
    // 1,048,576 frames × 0xFFFFFFFF / 8000 is about 5.6 × 10^11 frames; multiplying by 0xFFFFFFFF
    // bytes per frame passes 2^64, so the result holds at the largest 64-bit value.
    EXPECT_EQ(long8k->convertedBytes(0xFFFFFFFF, 0xFFFFFFFF), std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
