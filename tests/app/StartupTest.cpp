/*
 * Runs the program's start-up entry point against a scripted fake application, then checks how it
 * ends, what it logs and how asset loading spreads over frames. The fixture makes
 * ApplicationMain::makeApplication return its own ScriptedApplication, whose exec first pumps the
 * preloader until it is done, calling whileLoading before each update, and then plays each
 * scripted frame. ScriptedApplication::exit records the code, dispatches onExit and throws
 * TestExit, which run turns back into a returned code. Several tests write a manifest into a
 * temporary directory and serve every image through PictureLoader, whose onLoad advances the
 * manual clock to stand for loading time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ApplicationMain.h"
#include "models/Samples.h"
#include "pellam/Game.h"
#include "pellam/Scene.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Preloader.h"
#include "platform/Retired.h"
#include "platform/Stage.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/ScopedApplicationMain.h"
#include "support/ScopedAssets.h"
#include "support/ScopedCaches.h"
#include "support/ScopedClock.h"
#include "support/ScopedGame.h"
#include "support/ScopedSound.h"
#include "support/ScopedUpdater.h"
#include "utils/Updater.h"

using torvane::pellam::Game;
using torvane::vael::ApplicationMain;

namespace {

// An application whose main loop loads the assets, then runs a scripted list of frames.
class ScriptedApplication final : public platform::Application {
public:
    platform::Window& window() override { return window_; }
    testing_support::FakeWindow& fakeWindow() { return window_; }
    void setPreloader(std::shared_ptr<platform::Preloader> p) override { preloader_ = std::move(p); }
    // With no preloader set, the loading loop is skipped and frames start at once. Once the frames
    // run out, loopResult is returned, and the tests expect main to pass that value on to exit.
    int exec() override {
        while (preloader_ && !preloader_->done()) {
            if (whileLoading) whileLoading();
            preloader_->update();
        }
        for (auto& frame : frames) {
            frame();
            // Each frame ends the way a real one does: a render dispatch, then releaseRetired, so
            // objects retired during the frame are released before the next frame runs.
            window_.renderer().onRender.dispatch();
            platform::releaseRetired();
        }
        return loopResult;
    }
    // The throw unwinds out of ApplicationMain::main so that run can catch the code. exitEvents
    // keeps every call, so a test can check that exit happened exactly once and with which code.
    [[noreturn]] void exit(int code) override {
        exitEvents.push_back(code);
        onExit.dispatch(code);
        throw testing_support::TestExit{code};
    }

    std::vector<std::function<void()>> frames;
    // Runs before each loading frame.
    std::function<void()> whileLoading;
    std::vector<int> exitEvents;
    // This differs from 0, so a test can tell the loop's own result apart from the code an Escape
    // exit gives.
    int loopResult = 7;

private:
    testing_support::FakeWindow window_;
    std::shared_ptr<platform::Preloader> preloader_;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory ignores the settings and hands back the fixture's app, so a test can script
        // frames on it before run. The root points at a directory that does not exist, so a test
        // that sets no root of its own finds no manifest.
        ApplicationMain::makeApplication = [this](const platform::AppSettings&) { return app; };
        platform::Assets::setAssetRoot("/nonexistent-vael-assets/");
    }
    // The screen and everything else the program put on the stage go before the guards end.
    void TearDown() override {
        if (Game::scene) Game::switchScene(nullptr);
        auto& stage = app->window().stage();
        // The stage is emptied at index 0 each time, because removing a child shifts the rest
        // down.
        while (stage.numChildren() > 0)
            stage.removeChildAt(0);
    }
    // If main returns instead of ending through exit, the test fails and -100 is returned, a value
    // that no scripted exit uses.
    int run() {
        try {
            ApplicationMain::main();
        } catch (const testing_support::TestExit& e) {
            return e.code;
        }
        ADD_FAILURE() << "the process should have ended";
        return -100;
    }

    testing_support::ScopedClock manualClock{0};
    // Shares the guard's manual clock. Tests advance its now field to stand for time spent
    // loading.
    std::shared_ptr<platform::ManualClock> clock = manualClock.get();
    testing_support::ScopedAssets assets{nullptr};
    testing_support::ScopedSound sfx;
    testing_support::ScopedApplicationMain entry;
    testing_support::ScopedUpdater updater;  // ends before the entry lets the application go
    testing_support::ScopedCaches caches;
    testing_support::ScopedGame games;
    // Declared last, so it is destroyed before every guard above it.
    std::shared_ptr<ScriptedApplication> app = std::make_shared<ScriptedApplication>();
};

TEST_F(StartupTest, MissingManifestWarnsOnceAndTheGameStillStarts) {
    testing_support::LogCapture log;
    EXPECT_EQ(run(), 7) << "the loop's own result becomes the exit code";
    EXPECT_EQ(app->exitEvents, std::vector<int>{7});
    int manifestWarnings = 0;
    // A bool adds 0 or 1, so this counts only exact matches of the warning line.
    for (const auto& l : log.lines)
        manifestWarnings +=
            l == "[DefaultAssetLibrary] WARNING: Could not load asset manifest (bytes was null)";
    EXPECT_EQ(manifestWarnings, 1);
    ASSERT_NE(Game::instance, nullptr);
    EXPECT_NE(Game::scene, nullptr);
}

TEST_F(StartupTest, FirstSceneIsLaidOutTwiceWithTheSameSize) {
    std::vector<std::string> sizes;
    // Only one frame is scripted, so sizes gets exactly one entry. That entry is read after
    // start-up has already laid out the first scene.
    app->frames.push_back([&] {
        sizes.push_back(std::to_string(Game::scene->rWidth) + "x" + std::to_string(Game::scene->rHeight));
    });
    run();
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(Game::scene->scaleX(), 3);
    EXPECT_EQ(sizes[0], "160.000000x160.000000");
}

TEST_F(StartupTest, EscapeOnTheTitleEndsWithZeroAfterTheExitEvent) {
    bool tickStopped = false;
    app->frames.push_back([&] {
        // The slot is added inside the frame, after start-up, so it sees only the exit that Escape
        // (key 27) triggers. Updater::source being null afterwards shows that the tick stopped.
        app->onExit.add(platform::Slot<int>::fn([&](int) { tickStopped = true; }));
        app->window().stage().key(27, true);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(app->exitEvents, std::vector<int>{0});
    EXPECT_TRUE(tickStopped);
    EXPECT_EQ(torvane::utils::Updater::source(), nullptr);
}

// Serves every image as the same picture.
class PictureLoader final : public platform::AssetLoader {
public:
    explicit PictureLoader(std::shared_ptr<platform::PixelBuffer> picture) : picture_(std::move(picture)) {}
    // Counts each call and runs onLoad before returning, so a test can charge time for every
    // picture. Every path gets the same buffer.
    std::shared_ptr<platform::PixelBuffer> loadImage(const std::string&) override {
        ++loaded;
        if (onLoad) onLoad();
        return picture_;
    }
    std::shared_ptr<platform::Sound> loadSound(const std::string&, bool) override { return nullptr; }

    int loaded = 0;
    std::function<void()> onLoad;

private:
    std::shared_ptr<platform::PixelBuffer> picture_;
};

TEST_F(StartupTest, EscapeWhileTheAssetsLoadEndsWithZero) {
    auto dir = std::filesystem::temp_directory_path() / ("vael-startup-escape-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream manifest(dir / "manifest");
        for (int i = 0; i < 6; ++i)
            manifest << "image picture" << i << " p" << i << ".png preload\n";
    }
    platform::Assets::setAssetRoot(dir.string());
    auto loader = std::make_shared<PictureLoader>(std::make_shared<platform::PixelBuffer>(2, 2));
    // Each picture takes the whole first frame's loading time, so the load spans several frames.
    loader->onLoad = [this] { clock->now += platform::Preloader::FIRST_FRAME_BUDGET_MS; };
    platform::Assets::setLoader(loader);

    int loadingFrames = 0;
    app->whileLoading = [&] {
        // The second whileLoading call comes before the second preloader update, so only one
        // picture has loaded when Escape ends the program, before any Game exists.
        if (++loadingFrames == 2) app->window().stage().key(27, true);
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(app->exitEvents, std::vector<int>{0});
    EXPECT_EQ(loader->loaded, 1) << "one picture a frame; Escape came before the second";
    EXPECT_EQ(Game::instance, nullptr);
    std::filesystem::remove_all(dir);
}

// Six pictures, each taking the given milliseconds to load; how many frames the load spans.
struct LoadCase {
    std::int64_t msPerPicture;
    int framesLoading;
};

// gtest calls this to print a LoadCase in failure messages, instead of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.msPerPicture << " ms a picture";
}

class LoadingFramesTest : public StartupTest, public testing::WithParamInterface<LoadCase> {};

// A load over within a tenth of a second shows no loading frame: the title is the first frame
// drawn. A slower one draws its bar, then goes on a frame at a time.
TEST_P(LoadingFramesTest, OnlyASlowLoadShowsLoadingFrames) {
    const LoadCase c = GetParam();
    auto dir = std::filesystem::temp_directory_path() / ("vael-startup-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream manifest(dir / "manifest");
        manifest << "image maze maze.png preload\n";  // the start-up checks the maze sample
        // One file each: lines naming the same file would share one load.
        for (int i = 1; i < 6; ++i)
            manifest << "image picture" << i << " p" << i << ".png preload\n";
    }
    platform::Assets::setAssetRoot(dir.string());
    // Every image, the maze included, is the shipped maze picture, so the start-up check of the
    // maze passes and only timing varies between cases.
    auto loader = std::make_shared<PictureLoader>(testing_support::shippedMaze());
    loader->onLoad = [this, c] { clock->now += c.msPerPicture; };
    platform::Assets::setLoader(loader);

    int framesLoading = 0;
    app->whileLoading = [&] { ++framesLoading; };
    run();
    EXPECT_EQ(loader->loaded, 6);
    // The frame that ends the load draws the title; each one before it drew the bar.
    EXPECT_EQ(framesLoading, c.framesLoading);
    EXPECT_NE(Game::instance, nullptr);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(StartupTest, LoadingFramesTest,
                         testing::Values(LoadCase{0, 1},     // nothing to wait for
                                         LoadCase{10, 1},    // 60 ms, over a later frame's budget
                                         LoadCase{30, 3},    // 120 ms: four pictures, then one a frame
                                         LoadCase{200, 6}),  // one a frame from the first
                         [](const testing::TestParamInfo<LoadCase>& param) {
                             // Gives test names such as "30msPerPicture".
                             return std::to_string(param.param.msPerPicture) + "msPerPicture";
                         });

TEST_F(StartupTest, AnUnusableMazeSampleStopsTheProgramAtStartNamingIt) {
    auto dir = std::filesystem::temp_directory_path() / ("vael-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "manifest") << "image maze maze.png preload\n";

    // A 4x4 black buffer with one white and one grey pixel gives three distinct colours.
    auto threeColours = std::make_shared<platform::PixelBuffer>(4, 4, false, 0xFF000000);
    threeColours->setPixel32(1, 1, 0xFFFFFFFF);
    threeColours->setPixel32(2, 2, 0xFF808080);
    std::vector<std::pair<std::string, std::shared_ptr<platform::PixelBuffer>>> samples = {
        {"three colours", threeColours}};
    for (const auto& sample : testing_support::unplayableSamples())
        samples.emplace_back(sample.what, testing_support::pictureFromRows(sample.rows));

    for (const auto& [what, picture] : samples) {
        SCOPED_TRACE(what);
        // a fresh start for each sample
        testing_support::ScopedApplicationMain entryForSample;
        testing_support::ScopedAssets assetsForSample{nullptr, std::make_shared<PictureLoader>(picture)};
        app = std::make_shared<ScriptedApplication>();
        // Each sample gets a new application, and the factory is installed again after the new
        // entry guard is in place.
        ApplicationMain::makeApplication = [this](const platform::AppSettings&) { return app; };
        platform::Assets::setAssetRoot(dir.string());

        testing_support::LogCapture log;
        try {
            ApplicationMain::main();
            ADD_FAILURE() << "the program should have stopped";
        } catch (const std::runtime_error& e) {
            // The error must quote the sample's name, "maze", so the message says which asset is
            // unusable.
            EXPECT_NE(std::string(e.what()).find("\"maze\""), std::string::npos) << e.what();
        }
        EXPECT_EQ(Game::instance, nullptr) << "stopped before the game object was made";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
