/*
 * Exercises SDL-backed sounds with the dummy audio driver: wave files written into a per-process
 * temporary folder are loaded, played on mixer channels, and followed as sounds are dropped, the
 * device closes or channels run out. MixerProgress hooks the mixer's post-mix callback, so tests
 * wait on real audio-thread progress rather than sleeping. Further tests check that malformed
 * files are refused before decoding, and that sounds and images draw on one decoded-byte budget
 * kept by SdlAssetLoader. The last two fixtures check that a missing or unopenable device leaves
 * the application running silently with a single warning.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/Manifest.h"
#include "platform/sdl/SdlAssetLoader.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlSoundChannel.h"
#include "support/CraftedWav.h"
#include "support/LogCapture.h"
#include "support/ScopedAssets.h"
#include "support/WaitUntil.h"
#include "support/sdl/SdlAllocationWatch.h"
#include "support/sdl/SdlAppFixture.h"
#include "support/sdl/WavFile.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;
using testing_support::waitUntil;
using testing_support::writeWav;
namespace fs = std::filesystem;

// Counts what the mixer has produced while it lives, so that a test can wait for the audio thread
// to get somewhere instead of guessing how long that takes.
class MixerProgress {
public:
    // SDL_mixer keeps one post-mix hook, so a second live MixerProgress would replace the first;
    // the destructor clears the hook so the audio thread never calls into a destroyed object, and
    // copying is deleted because a copy would not own the hook.
    MixerProgress() { Mix_SetPostMix(&MixerProgress::mixed, this); }
    ~MixerProgress() { Mix_SetPostMix(nullptr, nullptr); }
    MixerProgress(const MixerProgress&) = delete;
    MixerProgress& operator=(const MixerProgress&) = delete;

    [[nodiscard]] int runs() const { return runs_.load(); }
    // Bytes divided by bytes per frame give frames, and frames divided by the frequency give
    // seconds; with 4-byte frames at 44100 Hz, for example, 17640 mixed bytes would read as 100
    // ms.
    [[nodiscard]] double mixedMs() const {
        return static_cast<double>(bytes_.load()) * 1000.0 / (SdlAudio::frameBytes() * SdlAudio::frequency());
    }

private:
    // Runs on the audio thread after each mix, with len the byte size of the mixed buffer; both
    // counters are atomic because the test thread reads them while this runs.
    static void mixed(void* self, Uint8*, int len) {
        auto* progress = static_cast<MixerProgress*>(self);
        progress->bytes_ += len;
        ++progress->runs_;
    }
    std::atomic<long long> bytes_{0};
    std::atomic<int> runs_{0};
};

class SdlSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment; otherwise the dummy driver
        // lets the mixer run without any sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("vael-sdl-sound-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // The tests expect the long file to last about 3000 ms, outlasting any test, and the short
        // one to end by itself well inside a wait.
        writeWav(folder / "long.wav", 3000);
        writeWav(folder / "short.wav", 20);
        ASSERT_TRUE(SdlAudio::open());
    }
    void TearDown() override {
        SdlAudio::close();
        std::error_code ec;
        // The error_code overload does not throw, so a failed cleanup cannot fail the test.
        fs::remove_all(folder, ec);
    }
    std::shared_ptr<SdlSound> load(const char* name) {
        // false loads the file as a sound rather than music; the cast gives null if the loader
        // returns another type, which the callers' ASSERT_TRUE catches.
        return std::dynamic_pointer_cast<SdlSound>(loader.loadSound((folder / name).string(), false));
    }
    static bool playing(const std::shared_ptr<SoundChannel>& channel) {
        // A null channel, or one of another type, counts as not playing.
        auto* sdl = dynamic_cast<SdlSoundChannel*>(channel.get());
        return sdl && sdl->playing();
    }

    fs::path folder;
    testing_support::ScopedAssets assets{nullptr};
    SdlAssetLoader loader;
};

TEST_F(SdlSoundTest, PlaysAndStops) {
    auto sound = load("long.wav");
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->silent());
    EXPECT_NEAR(sound->lengthMs(), 3000, 1);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(playing(channel));
    channel->stop();
    EXPECT_FALSE(playing(channel));
    channel->stop();  // twice: nothing
}

// A channel handle can outlive its play while a later play reuses the same mixer channel; stop on
// the older handle must act only while its own play still holds that channel.
TEST_F(SdlSoundTest, StoppingAStaleChannelLeavesTheNewerSoundOnIt) {
    auto sound = load("long.wav");
    auto first = sound->play();
    first->stop();
    auto second = sound->play();  // the first free channel: the one the first play had
    ASSERT_TRUE(second);
    first->stop();
    EXPECT_TRUE(playing(second));
    EXPECT_FALSE(playing(first));

    // A play that ended by itself is just as stale.
    auto blip = load("short.wav");
    second->stop();
    auto ended = blip->play();
    ASSERT_TRUE(waitUntil([&] { return !playing(ended); }, 10s)) << "the 20 ms sound does not end";
    // The blip ended by itself, so ended is a stale handle like first above, and stopping it must
    // not cut off third.
    auto third = sound->play();
    ended->stop();
    EXPECT_TRUE(playing(third));
}

TEST_F(SdlSoundTest, LoopsCountEveryPlayAndTheStartSkipsIn) {
    auto blip = load("short.wav");
    MixerProgress mixer;
    // A loop count of 1000 keeps the 20 ms sound going for about 20 s; still playing after 150 ms
    // of mixing means it repeated several times instead of ending after one pass.
    auto looping = blip->play(0, 1000);  // 20 seconds of a 20 ms sound
    ASSERT_TRUE(waitUntil([&] { return mixer.mixedMs() >= 150; }, 10s)) << "the mixer does not run";
    EXPECT_TRUE(playing(looping)) << "stopped after " << mixer.mixedMs() << " ms of mixing";
    looping->stop();

    // The first argument is a start offset in milliseconds into the 20 ms sound: 10 leaves half of
    // it, while 25 and 1e9 leave nothing, so no channel is returned.
    EXPECT_TRUE(blip->play(10, 1));   // from the middle
    EXPECT_FALSE(blip->play(25, 1));  // past the end: nothing left
    EXPECT_FALSE(blip->play(1e9, 1));
    EXPECT_TRUE(blip->play(std::numeric_limits<double>::quiet_NaN()));  // counts as 0
}

TEST_F(SdlSoundTest, NoFreeChannelGivesNoChannel) {
    auto sound = load("long.wav");
    std::vector<std::shared_ptr<SoundChannel>> channels;
    // Playing the long sound once per CHANNELS fills every mixer channel; stopping one frees a
    // slot for the next play.
    for (int i = 0; i < SdlAudio::CHANNELS; ++i)
        channels.push_back(sound->play());
    for (const auto& c : channels)
        EXPECT_TRUE(c);
    EXPECT_FALSE(sound->play());
    channels.front()->stop();
    EXPECT_TRUE(sound->play());
}

TEST_F(SdlSoundTest, DroppingASoundSilencesItsChannels) {
    MixerProgress mixer;
    auto sound = load("long.wav");
    auto whole = sound->play();
    auto tail = sound->play(1000);
    // Releasing the last reference must halt both of its channels before its samples are freed.
    sound.reset();
    EXPECT_FALSE(playing(whole));
    EXPECT_FALSE(playing(tail));
    whole->stop();
    // The mixer runs on after the chunks are gone: under the sanitizers a channel still reading
    // them would show.
    const int before = mixer.runs();
    // Two further post-mix runs show the audio thread mixed after the samples were freed.
    EXPECT_TRUE(waitUntil([&] { return mixer.runs() >= before + 2; }, 10s))
        << "the mixer did not run after the sound was dropped";
}

TEST_F(SdlSoundTest, ClosingTheDeviceMakesEveryOldChannelStaleAndEveryOldSoundSilent) {
    auto sound = load("long.wav");
    auto before = sound->play(1000);
    // Closing the device discards the decoded samples, so the old sound stays silent with zero
    // length and cannot play even after reopening; only a fresh load plays again.
    SdlAudio::close();
    // Its samples went before the mixer did; they were decoded for that device only.
    EXPECT_TRUE(sound->silent());
    EXPECT_EQ(sound->lengthMs(), 0);
    ASSERT_TRUE(SdlAudio::open());
    EXPECT_FALSE(sound->play());
    auto again = load("long.wav");
    auto after = again->play();
    ASSERT_TRUE(after);
    // before is stale after the close, and stopping it must leave the new play running.
    before->stop();
    EXPECT_TRUE(playing(after));
}

TEST_F(SdlSoundTest, MissingOrBrokenFilesGiveNoSound) {
    std::ofstream(folder / "broken.wav") << "not a sound";
    // The second argument selects loading as music; a missing or broken file fails either way,
    // while a good file also loads as music.
    EXPECT_FALSE(loader.loadSound((folder / "missing.wav").string(), false));
    EXPECT_FALSE(loader.loadSound((folder / "broken.wav").string(), true));
    EXPECT_TRUE(loader.loadSound((folder / "long.wav").string(), true));  // music is a chunk too
}

// The mixer converts a sound to the device's rate and channels in one buffer: a 1 Hz rate makes
// that buffer hundreds of megabytes for a 2 KB file, and from about 20 KB its size overflows.
// Files of kinds no game sound is are refused before the mixer sees them, each with one warning.
TEST_F(SdlSoundTest, SoundsOfKindsTheGameDoesNotPlayNeverReachTheMixer) {
    using testing_support::craftedWav;
    // Each file breaks one property a game sound has: the sample rate, the channel count, the
    // sample width, a block alignment not matching the format, or data cut off at 1500 bytes.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"rate-1hz", craftedWav({.rate = 1, .frames = 1024})},
        {"rate-1hz-20k", craftedWav({.rate = 1, .frames = 10240})},
        {"three-channels", craftedWav({.channels = 3, .frames = 1024})},
        {"twelve-bit", craftedWav({.bits = 12, .blockAlign = 2, .frames = 1024})},
        {"misaligned", craftedWav({.blockAlign = 4, .frames = 1024})},
        {"truncated", craftedWav({.frames = 1024}).substr(0, 1500)},
    };
    Manifest manifest;
    manifest.rootPath = folder.string() + "/";
    for (const auto& [id, bytes] : files) {
        std::ofstream(folder / (id + ".wav"), std::ios::binary) << bytes;
        // Registering the files through a manifest sends each refusal through Assets::getSound and
        // the AssetLibrary warning, not only through the loader.
        manifest.entries.push_back({ManifestEntry::Type::Sound, id, id + ".wav", false});
    }
    auto library = std::make_shared<AssetLibrary>();
    library->addFromManifest(manifest);
    assets.use(library);
    Assets::setLoader(std::make_shared<SdlAssetLoader>());

    testing_support::LogCapture log;
    {
        // The largest single SDL allocation made during the loads must stay below 1024 bytes,
        // which shows no file got as far as decoding.
        testing_support::SdlAllocationWatch watch(1 << 20);
        // Each asset is requested twice, yet exactly one warning per file is expected, so the
        // second round must add none.
        for (int use = 0; use < 2; ++use)
            for (const auto& [id, bytes] : files)
                EXPECT_FALSE(Assets::getSound(id)) << id;
        EXPECT_LT(watch.largest(), 1024u) << "something was decoded";
    }
    ASSERT_EQ(log.lines.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(log.lines[i], "[AssetLibrary] WARNING: Could not load \"" + manifest.rootPath + files[i].first +
                                    ".wav\" for asset \"" + files[i].first + "\"");
}

TEST_F(SdlSoundTest, SoundsAndImagesShareOneBudgetWhileTheyLive) {
    // A 4 by 4 ARGB8888 surface decodes to 4 * 4 * 4 = 64 bytes, the image's share of the budget
    // below.
    const SdlPtr<SDL_Surface> tile(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(tile);
    const std::string png = (folder / "tile.png").string(), wav = (folder / "short.wav").string();
    ASSERT_EQ(IMG_SavePNG(tile.get(), png.c_str()), 0);

    // The file is at half the device's rate: the mixer's buffer is several times the samples.
    std::uint64_t soundBytes = 0;
    {
        // A loader given no budget is used to measure what the sound costs; its count must cover
        // the largest buffer the mixer allocated while converting.
        SdlAssetLoader measuring;
        testing_support::SdlAllocationWatch watch(64 * 1024 * 1024);
        auto sound = measuring.loadSound(wav, false);
        ASSERT_TRUE(sound);
        soundBytes = measuring.decodedBytes();
        EXPECT_GE(soundBytes, watch.largest()) << "counted less than the mixer took";
    }

    // The budget fits exactly the sound plus the 64-byte image, so a further load of either kind
    // is refused.
    SdlAssetLoader budgeted(soundBytes + 4 * 4 * 4);
    auto sound = budgeted.loadSound(wav, false);
    auto image = budgeted.loadImage(png);
    ASSERT_TRUE(sound);
    ASSERT_TRUE(image);
    EXPECT_EQ(budgeted.decodedBytes(), soundBytes + 64);
    EXPECT_FALSE(budgeted.loadImage(png));
    EXPECT_FALSE(budgeted.loadSound(wav, false));
    EXPECT_TRUE(sound->play()) << "a sound within the budget plays";

    // Releasing a sound or image returns its bytes to the budget: once the sound is gone only the
    // image's 64 bytes remain, and a new sound fits again.
    sound.reset();
    EXPECT_EQ(budgeted.decodedBytes(), 64u);
    EXPECT_TRUE(budgeted.loadSound(wav, false));
    image.reset();
    EXPECT_EQ(budgeted.decodedBytes(), 0u);
}

class NoAudioDeviceTest : public testing_support::SdlAppFixture {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        savedDriver = driver ? driver : "";
        // A driver name SDL does not know makes audio start-up fail; the previous value is saved
        // first so TearDown can restore it or unset it.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        // The capture must exist before SdlAppFixture::SetUp, so that it records the warning
        // logged while the application starts.
        log = std::make_unique<testing_support::LogCapture>();
        SdlAppFixture::SetUp();
    }
    void TearDown() override {
        SdlAppFixture::TearDown();
        // The application is torn down before the capture is released, so anything logged while it
        // shuts down is still captured.
        log.reset();
        if (savedDriver.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    }
    std::string savedDriver;
    std::unique_ptr<testing_support::LogCapture> log;
};

TEST_F(NoAudioDeviceTest, OneWarningThenSilenceAndTheGameGoesOn) {
    ASSERT_EQ(log->lines.size(), 1u);
    // rfind from position 0 returns 0 only when the line begins with this prefix.
    EXPECT_EQ(log->lines[0].rfind("[SdlAudio] WARNING: No audio device, the game goes on without sound", 0),
              0u)
        << log->lines[0];
    EXPECT_FALSE(SdlAudio::isOpen());

    const fs::path folder = prefs / "sounds";
    fs::create_directories(folder);
    writeWav(folder / "step.wav", 100);
    auto library = std::make_shared<AssetLibrary>();
    Manifest manifest = Manifest::parse("sound step step.wav\nmusic ambience step.wav\n");
    manifest.rootPath = folder.string() + "/";
    library->addFromManifest(manifest);
    assets.use(library);

    // Sound and music entries both load without a device, but play returns no channel; asking for
    // step twice checks that repeats add no warning.
    for (const char* id : {"step", "ambience", "step"}) {
        auto sound = Assets::getSound(id);
        ASSERT_TRUE(sound) << id;
        EXPECT_FALSE(sound->play(0, 1000));
    }
    // A frame and a normal exit must both run without audio, still with only the start-up warning
    // logged.
    app->runFrame();
    EXPECT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(exitCodeOf([&] { app->exit(0); }), 0);
}

// The driver starts but its device does not open (the disk driver writing into a folder that is not
// there), as on a machine without a sound card.
class DeviceThatDoesNotOpenTest : public testing_support::SdlAppFixture {
protected:
    void SetUp() override {
        // Each value is saved as an optional, so TearDown can tell an unset variable from an empty
        // one and restore each exactly.
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("SDL_AUDIODRIVER", "disk", 1);
        // A file under a folder that does not exist lets the disk driver start but makes its
        // device fail to open.
        setenv("SDL_DISKAUDIOFILE", "/nonexistent-vael-folder/out.raw", 1);
        log = std::make_unique<testing_support::LogCapture>();
        SdlAppFixture::SetUp();
    }
    void TearDown() override {
        SdlAppFixture::TearDown();
        log.reset();
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::unique_ptr<testing_support::LogCapture> log;
};

// Quitting the audio subsystem after the failed open would wait for the driver's device-watching
// thread before the window opens; it stays up until the application ends.
TEST_F(DeviceThatDoesNotOpenTest, TheAudioSubsystemStaysUpUntilTheApplicationEnds) {
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_NE(log->lines[0].find("No audio device"), std::string::npos) << log->lines[0];
    EXPECT_FALSE(SdlAudio::isOpen());
    // After the failed open the audio subsystem stays initialised with the disk driver, and it is
    // shut down only when the application exits.
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");

    app->runFrame();
    EXPECT_EQ(exitCodeOf([&] { app->exit(0); }), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(log->lines.size(), 1u);
}

}  // namespace
