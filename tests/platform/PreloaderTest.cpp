#include "platform/Preloader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Clock.h"
#include "platform/Manifest.h"
#include "platform/PixelBuffer.h"
#include "support/ScopedAssets.h"
#include "support/ScopedClock.h"

namespace platform {
namespace {

// Every image takes `costMs` on the clock to load.
class SlowLoader final : public AssetLoader {
public:
    explicit SlowLoader(std::shared_ptr<ManualClock> clock) : clock_(std::move(clock)) {}
    std::shared_ptr<PixelBuffer> loadImage(const std::string& /*path*/) override {
        clock_->now += costMs;
        return std::make_shared<PixelBuffer>(1, 1);
    }
    std::shared_ptr<Sound> loadSound(const std::string& /*path*/, bool /*music*/) override { return nullptr; }
    std::int64_t costMs = 0;

private:
    std::shared_ptr<ManualClock> clock_;
};

class PreloaderTest : public ::testing::Test {
protected:
    std::shared_ptr<AssetLibrary> libraryOf(int images) {
        std::string manifest;
        for (int i = 0; i < images; ++i)
            manifest += "image i" + std::to_string(i) + " i" + std::to_string(i) + ".png preload\n";
        auto library = std::make_shared<AssetLibrary>();
        library->addFromManifest(Manifest::parse(manifest));
        return library;
    }

    testing_support::ScopedClock manualClock{0};
    std::shared_ptr<ManualClock> clock = manualClock.get();
    std::shared_ptr<SlowLoader> loader = std::make_shared<SlowLoader>(clock);
    testing_support::ScopedAssets assets{nullptr, loader};
};

// Loading fills each frame up to its time budget, and never stalls: a frame loads at least one asset.
// The first frame has the longer budget, so that a quick load is over before anything is shown.
TEST_F(PreloaderTest, EachFrameLoadsWhatFitsInItsBudgetAndAtLeastOne) {
    static_assert(Preloader::FIRST_FRAME_BUDGET_MS == 100 && Preloader::FRAME_BUDGET_MS == 8,
                  "the table below is worked out for these budgets");
    struct Case {
        int images;
        std::int64_t costMs;
        std::vector<double> progressPerFrame;
    };
    const std::vector<Case> cases = {
        {10, 0, {1.0}},               // all in the first frame
        {10, 9, {1.0}},               // 90 ms: still the first frame, though over a later frame's budget
        {10, 12, {0.9, 1.0}},         // 9 x 12 = 108 ms reaches the first budget
        {40, 3, {0.85, 0.925, 1.0}},  // 34 x 3 = 102 ms, then 3 + 3 + 3 = 9 ms a frame
        {10, 50, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},  // 100 ms, then one a frame
        {4, 500, {0.25, 0.5, 0.75, 1.0}},                         // one a frame from the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.images << " images of " << c.costMs << " ms");
        loader->costMs = c.costMs;
        Preloader preloader;
        int completions = 0;
        preloader.onComplete.add(Slot<>::fn([&] { ++completions; }));
        preloader.addLibrary(libraryOf(c.images));
        preloader.load();
        for (std::size_t frame = 0; frame < c.progressPerFrame.size(); ++frame) {
            EXPECT_TRUE(preloader.loading());
            preloader.update();
            EXPECT_DOUBLE_EQ(preloader.progress(), c.progressPerFrame[frame]) << "frame " << frame;
        }
        EXPECT_TRUE(preloader.done());
        preloader.update();
        EXPECT_EQ(completions, 1);
    }
}

}  // namespace
}  // namespace platform
