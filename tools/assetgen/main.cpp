// Writes every generated PNG and WAV into the folder given, then the manifest listing them.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Generator.h"

namespace {

// Receives each asset from the producers, writes it under dir_ in images/ or sounds/, and records
// one manifest line for it. writeManifest has to run after every producer, because it lists only
// the lines gathered so far.
class FileOutput final : public assetgen::Output {
public:
    explicit FileOutput(std::string dir) : dir_(std::move(dir)) {}

    void image(const std::string& id, const assetgen::Image& image, bool preload) override {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) fail("cannot make a surface for " + id);
        // Copies row by row because the surface pitch can be wider than width * 4 bytes, while
        // image.pixels is packed with no gap between rows.
        for (int y = 0; y < image.height; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            std::copy_n(image.pixels.begin() + y * image.width, image.width, row);
        }
        std::string file = "images/" + id + ".png";
        if (IMG_SavePNG(s, (dir_ + "/" + file).c_str()) != 0)
            fail("cannot write " + file + ": " + IMG_GetError());
        SDL_FreeSurface(s);
        // For id "hero" with preload, the line reads "image hero images/hero.png preload".
        lines_.push_back("image " + id + " " + file + (preload ? " preload" : ""));
    }

    void sound(const std::string& id, const assetgen::Sound& sound, bool music, bool preload) override {
        std::string file = "sounds/" + id + ".wav";
        writeWav(dir_ + "/" + file, sound);
        lines_.push_back(std::string(music ? "music " : "sound ") + id + " " + file +
                         (preload ? " preload" : ""));
    }

    void writeManifest() {
        std::ofstream out(dir_ + "/manifest", std::ios::binary);
        out << "# type id path [preload]\n";
        for (const auto& l : lines_)
            out << l << "\n";
        if (!out) fail("cannot write the manifest");
    }

private:
    // WAV fields are little-endian, so put32(0x12345678) writes the bytes 78 56 34 12.
    static void put32(std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    static void put16(std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v & 0xFF));
        o.put(static_cast<char>(v >> 8));
    }
    // Writes the 44-byte PCM header for one 16-bit channel at Sound::RATE, then the samples.
    void writeWav(const std::string& path, const assetgen::Sound& sound) {
        std::ofstream o(path, std::ios::binary);
        // Two bytes per sample, so 1000 samples give 2000 data bytes and a RIFF size of 2036.
        auto bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
        o.write("RIFF", 4);
        // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
        put32(o, 36 + bytes);
        o.write("WAVEfmt ", 8);
        // An fmt chunk of 16 bytes, format 1 (PCM), one channel.
        put32(o, 16);
        put16(o, 1);
        put16(o, 1);
        put32(o, assetgen::Sound::RATE);
        // Byte rate is the rate times the block size of 2 bytes (one channel of 16 bits).
        put32(o, assetgen::Sound::RATE * 2);
        put16(o, 2);
        put16(o, 16);
        o.write("data", 4);
        put32(o, bytes);
        // The cast keeps the low 16 bits, so a signed 16-bit value keeps its bit pattern.
        for (auto s : sound.samples)
            put16(o, static_cast<std::uint16_t>(s));
        // The stream's state is checked once at the end, which covers every write before it.
        if (!o) fail("cannot write " + path);
    }
    [[noreturn]] static void fail(const std::string& why) {
        std::cerr << "assetgen: " << why << "\n";
        std::exit(1);
    }

    std::string dir_;
    std::vector<std::string> lines_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen <output-folder>\n";
        return 2;
    }
    std::string dir = argv[1];
    std::error_code ec;
    // Both subfolders must exist before any producer runs, since the writers open files in them
    // without creating folders.
    std::filesystem::create_directories(dir + "/images", ec);
    std::filesystem::create_directories(dir + "/sounds", ec);
    if (ec) {
        std::cerr << "assetgen: cannot make " << dir << ": " << ec.message() << "\n";
        return 1;
    }

    FileOutput out(dir);
    auto producers = assetgen::producers();
    // Sorting by name gives the same file order and manifest order whatever order producers()
    // returns them in.
    std::sort(producers.begin(), producers.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (const auto& [name, produce] : producers)
        produce(out);
    // Written last, so it lists every asset the producers emitted.
    out.writeManifest();
    return 0;
}
