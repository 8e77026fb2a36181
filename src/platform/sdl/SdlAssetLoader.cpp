#include "platform/sdl/SdlAssetLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/RegularFile.h"
#include "platform/WavHeader.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlSound.h"

namespace platform {
namespace {

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The size a PNG claims in its header, read before anything is decoded: a few bytes can claim an
// image of gigabytes.
bool pngSizeAllowed(const std::string& bytes) {
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    // Signature, chunk length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    return w <= SdlAssetLoader::MAX_IMAGE_SIDE && h <= SdlAssetLoader::MAX_IMAGE_SIDE;
}

// What the pixel buffer of a PNG with an allowed size will take.
std::uint64_t pngDecodedBytes(const std::string& bytes) {
    return std::uint64_t{bigEndian32(bytes, 16)} * bigEndian32(bytes, 20) * 4;
}

// What the mixer keeps of a sound: it converts the samples to the device's format in one buffer
// sized for the conversion's widest step, and keeps that buffer. Never less than the converted
// samples themselves.
std::uint64_t mixedBytes(const WavHeader& wav) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return most;
    const auto frameBytes = static_cast<std::uint32_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8u);
    const std::uint64_t converted = wav.convertedBytes(static_cast<std::uint32_t>(frequency), frameBytes);

    SDL_AudioFormat source = AUDIO_F32LSB;
    if (wav.encoding() == WavHeader::Encoding::Integer)
        source = wav.bitsPerSample() == 8 ? AUDIO_U8 : wav.bitsPerSample() == 16 ? AUDIO_S16LSB : AUDIO_S32LSB;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(wav.channels()), static_cast<int>(wav.rate()), format,
                          static_cast<Uint8>(channels), frequency) < 0)
        return most;
    const std::uint64_t working = cvt.needed ? wav.frames() * (wav.channels() * wav.bitsPerSample() / 8u) : 0;
    std::uint64_t buffer = 0;
    if (__builtin_mul_overflow(working, static_cast<std::uint64_t>(std::max(cvt.len_mult, 1)), &buffer)) return most;
    return std::max(converted, buffer);
}

}  // namespace

SdlAssetLoader::SdlAssetLoader(std::uint64_t budgetBytes) : budget_(budgetBytes) {}

std::shared_ptr<PixelBuffer> SdlAssetLoader::loadImage(const std::string& path) {
    const RegularFile file = RegularFile::read(path, MAX_FILE_BYTES);
    if (!file.ok() || !pngSizeAllowed(file.bytes)) return nullptr;
    AssetBudget::Reservation reservation = budget_.reserve(pngDecodedBytes(file.bytes));
    if (!reservation) return nullptr;
    SdlPtr<SDL_Surface> loaded(IMG_LoadTyped_RW(
        SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1, "PNG"));
    if (!loaded) return nullptr;
    const SdlPtr<SDL_Surface> argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    loaded.reset();
    if (!argb) return nullptr;

    auto buffer = std::make_shared<PixelBuffer>(argb->w, argb->h, true, 0);
    buffer->lock();
    if (SDL_LockSurface(argb.get()) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                buffer->setPixel32(x, y, row[x]);
        }
        SDL_UnlockSurface(argb.get());
    }
    buffer->unlock();
    return AssetBudget::holding(std::move(buffer), std::move(reservation));
}

std::shared_ptr<Sound> SdlAssetLoader::loadSound(const std::string& path, bool /*music*/) {
    const RegularFile file = RegularFile::read(path, MAX_FILE_BYTES);
    if (!file.ok()) return nullptr;
    const std::optional<WavHeader> wav = WavHeader::read(file.bytes);
    if (!wav) return nullptr;
    if (!SdlAudio::isOpen()) return std::make_shared<SdlSound>(nullptr);
    AssetBudget::Reservation reservation = budget_.reserve(mixedBytes(*wav));
    if (!reservation) return nullptr;
    // The stream is ours to close: the mixer leaves it open when the bytes are not a sound it reads.
    SdlPtr<SDL_RWops> stream(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())));
    if (!stream) return nullptr;
    SdlPtr<Mix_Chunk> chunk(Mix_LoadWAV_RW(stream.get(), 0));
    if (!chunk) return nullptr;
    return AssetBudget::holding<Sound>(std::make_shared<SdlSound>(std::move(chunk)), std::move(reservation));
}

}  // namespace platform
