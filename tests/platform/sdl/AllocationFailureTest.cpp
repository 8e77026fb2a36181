// Start-up with one allocation failing: each of our allocations in turn fails once, and whatever was
// made before it, SDL handles above all, must be freed again however the failure comes out (an
// exception, a missing asset or texture). SDL's own allocations are counted, not failed: SDL itself
// does not survive a failure at every one of them.
//
// This file replaces the global allocation functions for the whole sdl_tests program; they only
// fail while a sweep below has armed them, and only on the thread that armed them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/Image.h"
#include "platform/PixelBuffer.h"
#include "platform/Stage.h"
#include "platform/WindowSettings.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlAssetLoader.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlWindow.h"
#include "support/GameSettings.h"
#include "support/LogCapture.h"
#include "support/ScopedAssets.h"
#include "support/ScopedStores.h"
#include "support/sdl/WavFile.h"

namespace {

// Allocations left before the one that fails; negative when none is to fail.
std::atomic<long> countdown{-1};
thread_local bool armedHere = false;
bool failedOne = false;
// Blocks handed out by the replaced operator new and not yet deleted.
std::atomic<long> liveBlocks{0};

bool failNow() {
    if (!armedHere || countdown.load() < 0) return false;
    if (countdown.fetch_sub(1) != 0) return false;
    failedOne = true;
    return true;
}

void* allocate(std::size_t size) {
    if (failNow()) return nullptr;
    void* p = std::malloc(size ? size : 1);
    if (p) ++liveBlocks;
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (failNow()) return nullptr;
    const auto align = static_cast<std::size_t>(alignment);
    void* p = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (p) ++liveBlocks;
    return p;
}

void release(void* p) {
    if (!p) return;
    --liveBlocks;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = allocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    release(p);
}

namespace {

using namespace platform;
using testing_support::writeWav;
namespace fs = std::filesystem;

class AllocationFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder = fs::temp_directory_path() / ("vael-alloc-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Runs `attempt` with its first allocation failing, then its second, and so on until it gets
    // through without reaching the failure; gives how many allocations that full run made. Before
    // each, a run without failure makes whatever is made once and kept (hints, queued events).
    // No failing run may leave more allocated, by SDL or by us, than there was before it.
    long sweep(const std::function<void()>& attempt) {
        for (long n = 0;; ++n) {
            attempt();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            const int sdlBefore = SDL_GetNumAllocations();
            const long oursBefore = liveBlocks.load();
            failedOne = false;
            armedHere = true;
            countdown = n;
            try {
                attempt();
            } catch (const std::bad_alloc&) {
            } catch (const std::runtime_error&) {
            }
            countdown = -1;
            armedHere = false;
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            const int sdlAfter = SDL_GetNumAllocations();
            const long oursAfter = liveBlocks.load();
            EXPECT_LE(sdlAfter, sdlBefore) << "SDL allocations left when allocation " << n << " failed";
            EXPECT_LE(oursAfter, oursBefore) << "our allocations left when allocation " << n << " failed";
            if (!failedOne || HasFailure()) return n;
        }
    }

    testing_support::SilentLog quiet;
    testing_support::ScopedAssets assets{nullptr};
    testing_support::ScopedStores stores;
    fs::path folder;
};

TEST_F(AllocationFailureTest, AWindowThatFailsHalfWayLeavesNothing) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    WindowSettings settings = testing_support::gameSettings().window;
    settings.width = 64;
    settings.height = 48;
    auto picture = std::make_shared<PixelBuffer>(8, 8, true, 0xFF00FF00);
    const long allocations = sweep([&] {
        SdlWindow window(settings);
        window.stage().addChild(std::make_shared<Image>(picture));
        window.drawFrame();  // makes the picture's texture
    });
    EXPECT_GT(allocations, 10);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(AllocationFailureTest, LoadingThatFailsHalfWayLeavesNothing) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(SdlAudio::open());
    writeWav(folder / "blip.wav", 200);
    {
        const SdlPtr<SDL_Surface> probe(
            SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(probe);
        ASSERT_EQ(IMG_SavePNG(probe.get(), (folder / "probe.png").c_str()), 0);
    }
    SdlAssetLoader loader;
    EXPECT_GT(sweep([&] { loader.loadImage((folder / "probe.png").string()); }), 5);
    EXPECT_GT(sweep([&] {
                  auto sound = loader.loadSound((folder / "blip.wav").string(), false);
                  if (sound) sound->play(50);  // a play from the middle makes a chunk of its own
              }),
              5);
    SdlAudio::close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(AllocationFailureTest, AnApplicationThatFailsToStartLeavesNothing) {
    setenv("XDG_DATA_HOME", (folder / "prefs").c_str(), 1);
    AppSettings settings = testing_support::gameSettings();
    settings.window.width = 64;
    settings.window.height = 48;
    EXPECT_GT(sweep([&] {
                  SdlApplication app;
                  app.create(settings);
                  app.runFrame();
              }),
              10);
}

}  // namespace
