/*
 * Checks SdlApplication through SdlAppFixture, which makes the application and, unless
 * createWindow is cleared, its window from the fixture's settings. runFrame runs one frame: queued
 * SDL events, timers, the preloader, enter-frame listeners, drawing, the renderer's onRender
 * signal and then the release of retired objects, in that order. exec repeats frames at the set
 * rate until stop. exit runs onExit, writes the local stores and closes audio before ending with
 * its code, which exitCodeOf captures. Many tests check what was drawn by reading one pixel back
 * from the renderer.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AssetLibrary.h"
#include "platform/Assets.h"
#include "platform/Container.h"
#include "platform/Image.h"
#include "platform/KeyboardEvent.h"
#include "platform/LocalStore.h"
#include "platform/Manifest.h"
#include "platform/MouseEvent.h"
#include "platform/Preloader.h"
#include "platform/Retired.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/sdl/SdlAssetLoader.h"
#include "platform/sdl/SdlAudio.h"
#include "support/LogCapture.h"
#include "support/sdl/SdlAppFixture.h"

namespace {

using namespace platform;
using testing_support::SdlAppFixture;

using SdlApplicationTest = SdlAppFixture;

// Returns a container whose graphics fill r in rgb, in the container's own coordinates.
std::shared_ptr<Container> filledBox(std::uint32_t rgb, const Rect& r) {
    auto box = std::make_shared<Container>();
    box->graphics().beginFill(rgb);
    box->graphics().drawRect(r.x, r.y, r.width, r.height);
    box->graphics().endFill();
    return box;
}

class SdlApplicationStart : public SdlAppFixture {
protected:
    // Leaves the window unmade so each test calls create with the settings it wants.
    SdlApplicationStart() { createWindow = false; }
};

TEST_F(SdlApplicationStart, TheGameSettingsOpenItsWindow) {
    EXPECT_EQ(Application::current(), app.get());
    EXPECT_NE(Assets::assetRoot().find("assets/"), std::string::npos);
    EXPECT_NE(dynamic_cast<SdlAssetLoader*>(Assets::loader()), nullptr);
    // Before create there is no window, and asking for one throws logic_error.
    EXPECT_THROW(app->window(), std::logic_error);

    // The game's own record asks for a hardware renderer with vsync; the dummy driver has neither,
    // so this also shows the fall-back to the software one.
    app->create(testing_support::gameSettings());
    SdlWindow& window = app->sdlWindow();
    EXPECT_STREQ(SDL_GetWindowTitle(window.sdl()), "Vael");
    // The size and title come from the game's settings record; the stage takes the same 480 by 480
    // size and points back at its window.
    EXPECT_EQ(window.width(), 480);
    EXPECT_EQ(window.height(), 480);
    EXPECT_NE(SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_EQ(window.stage().stageWidth(), 480);
    EXPECT_EQ(window.stage().stageHeight(), 480);
    EXPECT_EQ(window.stage().window(), &window);
    EXPECT_EQ(window.sdlRenderer().background(), 0xA1ADB3u);
    EXPECT_EQ(app->settings().fps, 120);
    // The settings folder is the fixture's prefs folder with two more folders below it, ending in
    // a slash.
    EXPECT_EQ(LocalStore::folder(), (prefs / "Brinmoor Works" / "Vael").string() + "/");
    // A second create on the same application throws.
    EXPECT_THROW(app->create(testing_support::gameSettings()), std::logic_error);
}

// Empty variables name no folder: the settings must not go to the root of the file system.
TEST_F(SdlApplicationStart, EmptyHomeVariablesMeanNoSettingsFolder) {
    // HOME may be unset rather than empty; remembering which one lets the test restore it exactly
    // as it found it.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", "", 1);
    setenv("XDG_DATA_HOME", "", 1);
    {
        testing_support::LogCapture log;
        app->create(testing_support::gameSettings());
        EXPECT_EQ(LocalStore::folder(), "");
        // Exactly one log line is expected, and rfind from position 0 checks that the line starts
        // with the warning rather than merely containing it.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("[SdlApplication] WARNING: No folder for the settings", 0), 0u)
            << log.lines[0];
    }
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(SdlApplicationStart, TheFirstFrameShowsTheBackgroundColour) {
    app->create(testing_support::gameSettings());
    app->runFrame();
    Uint32 px = 0;
    // This is the window's centre; the mask drops the alpha byte so only the colour is compared.
    SDL_Rect at{240, 240, 1, 1};
    SDL_RenderReadPixels(app->sdlWindow().sdlRenderer().sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    EXPECT_EQ(px & 0xFFFFFF, 0xA1ADB3u);
}

TEST_F(SdlApplicationTest, AFrameRunsEventsTimersPreloaderEnterFrameDrawRenderThenRelease) {
    std::vector<std::string> log;
    Stage& stage = app->window().stage();
    auto keyLog = makeClosure<Event&>([&](Event&) { log.push_back("key"); });
    stage.addEventListener(KeyboardEvent::KEY_DOWN, keyLog);

    // A zero-delay timer fires at every frame, so it shows up once per frame in the log.
    Timer timer(0);
    auto timerLog = makeClosure<Event&>([&](Event&) { log.push_back("timer"); });
    timer.addEventListener("timer", timerLog);
    timer.start();

    // Stands in for the asset loader: each image load is logged as "preload" and gives a 1 by 1
    // buffer, and sound loads give null.
    struct LoggingLoader : AssetLoader {
        std::vector<std::string>* log;
        std::shared_ptr<PixelBuffer> loadImage(const std::string&) override {
            log->push_back("preload");
            return std::make_shared<PixelBuffer>(1, 1);
        }
        std::shared_ptr<Sound> loadSound(const std::string&, bool) override { return nullptr; }
    };
    auto loader = std::make_shared<LoggingLoader>();
    loader->log = &log;
    Assets::setLoader(loader);
    auto library = std::make_shared<AssetLibrary>();
    // One image is marked for preloading, so the preloader has exactly one load to do before it
    // completes.
    library->addFromManifest(Manifest::parse("image probe probe.png preload\n"));
    auto preloader = std::make_shared<Preloader>();
    preloader->addLibrary(library);
    preloader->onComplete.add(Slot<>::fn([&] { log.push_back("complete"); }));
    preloader->load(&stage);
    // With the preloader handed to the application, frames drive it; its load and completion
    // appear in the first frame only.
    app->setPreloader(preloader);

    // The enter-frame listener paints the box green; the render event then reads the window back.
    auto box = stage.addChild(filledBox(0xFF0000, {0, 0, 20, 20}));
    // The box starts red and this listener paints it green; a green read in onRender shows that
    // drawing comes after enter-frame.
    auto paint = makeClosure<Event&>([&](Event&) {
        log.push_back("enterFrame");
        box->graphics().clear();
        box->graphics().beginFill(0x00FF00);
        box->graphics().drawRect(0, 0, 20, 20);
    });
    box->addEventListener(Event::ENTER_FRAME, paint);
    int frame = 0;
    app->window().renderer().onRender.add(Slot<>::fn([&] {
        Uint32 px = 0;
        SDL_Rect at{5, 5, 1, 1};
        SDL_RenderReadPixels(app->sdlWindow().sdlRenderer().sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        log.push_back((px & 0xFFFFFF) == 0x00FF00 ? "render(drawn)" : "render(not drawn)");
        // Retires an object in the first frame only. Its deleter logs "released", and that entry
        // coming after the first render shows that retired objects are let go at the end of the
        // frame.
        if (++frame == 1)
            retire(std::shared_ptr<int>(new int(0), [&](int* p) {
                log.push_back("released");
                delete p;
            }));
    }));

    // The same space-key event is pushed before each frame, giving one "key" entry per frame.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    app->runFrame();
    SDL_PushEvent(&key);
    app->runFrame();

    // Frame two has no "preload" or "complete" because the preloader finished in frame one.
    const std::vector<std::string> expected = {"key",        "timer",         "preload",      "complete",
                                               "enterFrame", "render(drawn)", "released",     "key",
                                               "timer",      "enterFrame",    "render(drawn)"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(stage.numChildren(), 1);  // the preloader's bar is gone
}

TEST_F(SdlApplicationTest, ExecRunsUntilStoppedAndGivesTheStopCode) {
    int frames = 0;
    app->window().renderer().onRender.add(Slot<>::fn([&] {
        // stop(7), called from the third frame's render, ends exec after that frame with 7.
        if (++frames == 3) app->stop(7);
    }));
    EXPECT_EQ(app->exec(), 7);
    EXPECT_EQ(frames, 3);
}

TEST_F(SdlApplicationTest, TheLoopKeepsToTheFrameRate) {
    // Drops the application and runs the fixture's setup again, so the new application runs at 50
    // frames a second, one frame every 20 ms.
    app.reset();
    settings.fps = 50;
    SdlAppFixture::SetUp();
    int frames = 0;
    app->window().renderer().onRender.add(Slot<>::fn([&] {
        if (++frames == 6) app->stop(0);
    }));
    const auto start = std::chrono::steady_clock::now();
    app->exec();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Five waits of 20 ms at least (a wait may end up to a millisecond early).
    EXPECT_GE(elapsed.count(), 94);
}

TEST_F(SdlApplicationTest, ExitRunsTheExitEventThenWritesTheStoresAndEndsWithTheCode) {
    std::vector<int> codes;
    app->onExit.add(Slot<int>::fn([&](int code) {
        codes.push_back(code);
        // Written by a listener: on disk only if the stores are written after the listeners ran.
        LocalStore::getLocal("settings")->data().set("sound", false);
        // Audio is still open while the exit listeners run.
        EXPECT_TRUE(SdlAudio::isOpen());
    }));
    // The store's file path is taken before the exit, which closes everything.
    const std::string file = LocalStore::getLocal("settings")->path();
    EXPECT_EQ(exitCodeOf([&] { app->exit(3); }), 3);
    EXPECT_EQ(codes, std::vector<int>{3});
    // After exit, audio and the window are closed, and the file holds the value the listener set,
    // so the stores were written after onExit ran.
    EXPECT_FALSE(SdlAudio::isOpen());
    EXPECT_FALSE(app->sdlWindow().open());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "sound=b:false\n");
}

// Held as the program's entry holds its application: made before main, so its destructor would
// come after those of every static made later, the audio device's state among them.
std::shared_ptr<SdlApplication> heldLikeTheProgram;

// Xlib calls exit() when the display is gone, from inside an event poll or a draw.
TEST_F(SdlApplicationTest, AnExitCalledFromElsewhereWritesWhatChangedAndEndsWithItsCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, its statics made in order
    // That process runs this test again up to the exit: it takes the folder this one names.
    setenv("VAEL_EXIT_TEST_FOLDER", prefs.c_str(), 0);
    const std::string folder = std::getenv("VAEL_EXIT_TEST_FOLDER");
    // In the child, the fixture has made a prefs folder of its own, which is removed in favour of
    // the parent's. Moving app into the global keeps it alive into std::exit, and the changed
    // store must still reach the file.
    EXPECT_EXIT(
        {
            if (folder != prefs.string()) std::filesystem::remove_all(prefs);  // its own, unused
            LocalStore::setFolder(folder);
            heldLikeTheProgram = std::move(app);
            LocalStore::getLocal("settings")->data().set("sound", false);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    // Cleared so that the variable does not outlive this test in the parent process.
    unsetenv("VAEL_EXIT_TEST_FOLDER");
    std::ifstream in(std::filesystem::path(folder) / "settings.store");
    std::stringstream text;
    text << in.rdbuf();
    // The parent reads what the child's exit wrote.
    EXPECT_EQ(text.str(), "sound=b:false\n");
}

TEST_F(SdlApplicationTest, AnExitFromAnExitListenerFinishesTheFirstExit) {
    int dispatched = 0;
    app->onExit.add(Slot<int>::fn([&](int) {
        ++dispatched;
        // An exit called from inside onExit does not dispatch again or change the code: the first
        // exit's 2 stands and the listener runs once.
        app->exit(9);
    }));
    EXPECT_EQ(exitCodeOf([&] { app->exit(2); }), 2);
    EXPECT_EQ(dispatched, 1);
}

TEST_F(SdlApplicationTest, QuitAndClosingTheWindowExitWithZero) {
    for (bool viaWindow : {false, true}) {
        SCOPED_TRACE(viaWindow ? "window close" : "quit");
        if (viaWindow) {
            // The window-close run needs a fresh application, because the quit run has already
            // gone through exit with the first one.
            app.reset();
            SdlAppFixture::SetUp();
        }
        std::vector<int> codes;
        app->onExit.add(Slot<int>::fn([&](int code) { codes.push_back(code); }));
        if (viaWindow) {
            pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        // exec handles the pushed event in its first frame and goes through exit with code 0,
        // which onExit also sees.
        EXPECT_EQ(exitCodeOf([&] { app->exec(); }), 0);
        EXPECT_EQ(codes, std::vector<int>{0});
    }
}

TEST_F(SdlApplicationTest, KeysReachTheStageWithTheGameKeyCodesRepeatsIncluded) {
    struct Press {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        bool down;
        bool repeat;
    };
    // Repeats arrive as more key-downs; q gives its capital's code, 81, and mute gives 0 but is
    // still delivered.
    const Press presses[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true, false}, {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, false},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, true, false},     {SDLK_LEFT, SDL_SCANCODE_LEFT, true, true},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, true, true},      {SDLK_LEFT, SDL_SCANCODE_LEFT, false, false},
        {SDLK_F1, SDL_SCANCODE_F1, true, false},         {SDLK_F2, SDL_SCANCODE_F2, true, false},
        {SDLK_q, SDL_SCANCODE_Q, true, false},           {SDLK_MUTE, SDL_SCANCODE_MUTE, true, false},
    };
    std::vector<std::string> got;
    auto record = [&](const char* what) {
        return makeClosure<Event&>([&got, what](Event& e) {
            got.push_back(std::string(what) + std::to_string(static_cast<KeyboardEvent&>(e).keyCode()));
        });
    };
    auto downs = record("down "), ups = record("up ");
    app->window().stage().addEventListener(KeyboardEvent::KEY_DOWN, downs);
    app->window().stage().addEventListener(KeyboardEvent::KEY_UP, ups);
    for (const Press& p : presses) {
        SDL_Event e{};
        e.type = p.down ? SDL_KEYDOWN : SDL_KEYUP;
        // Each event carries the fixture window's id, so it is taken as meant for this window.
        e.key.windowID = windowId();
        e.key.state = p.down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = p.repeat ? 1 : 0;
        e.key.keysym.sym = p.sym;
        e.key.keysym.scancode = p.scancode;
        SDL_PushEvent(&e);
    }
    // One frame delivers every queued event, in the order the events were pushed.
    app->runFrame();
    const std::vector<std::string> expected = {"down 27", "up 27",    "down 37",  "down 37", "down 37",
                                               "up 37",   "down 112", "down 113", "down 81", "down 0"};
    EXPECT_EQ(got, expected);
}

TEST_F(SdlApplicationTest, LeftPressesGoToTheTargetAtItsLocalPosition) {
    Stage& stage = app->window().stage();
    auto scene = stage.addChild(std::make_shared<Container>());
    scene->setX(10);
    scene->setY(20);
    scene->setScaleX(2);
    scene->setScaleY(2);
    auto button = scene->addChild(filledBox(0x00FF00, {5, 5, 10, 10}));  // stage x 20..40, y 30..50
    std::vector<std::string> got;
    // The stage point (30, 40) in the scene, which sits at (10, 20) scaled by 2, becomes ((30 −
    // 10) / 2, (40 − 20) / 2) = (10, 10); the button has no offset of its own, so its mouse
    // position reads 10, 10.
    auto onButton = makeClosure<Event&>([&](Event& e) {
        got.push_back("button at " + std::to_string(static_cast<int>(button->mouseX())) + "," +
                      std::to_string(static_cast<int>(button->mouseY())));
        EXPECT_EQ(e.target(), button.get());
    });
    auto onStage = makeClosure<Event&>(
        [&](Event& e) { got.push_back(e.target() == &stage ? "stage only" : "stage (bubbled)"); });
    button->addEventListener(MouseEvent::MOUSE_DOWN, onButton);
    stage.addEventListener(MouseEvent::MOUSE_DOWN, onStage);

    auto push = [&](Uint32 type, Uint8 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId();
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    // Of these, only left presses raise MOUSE_DOWN. The press on the button reaches it and then
    // bubbles to the stage, and the press off it reaches only the stage. The release and the right
    // and middle presses raise nothing.
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
    push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 30, 40);
    push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
    app->runFrame();
    const std::vector<std::string> expected = {"button at 10,10", "stage (bubbled)", "stage only"};
    EXPECT_EQ(got, expected);
    // The pointer follows the last event, the miss at (100, 100).
    EXPECT_EQ(stage.pointer(), (Point{100, 100}));

    // Moves raise nothing but keep the pointer position current, over a button or not.
    button->setButtonMode(true);
    for (int x : {30, 120}) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = windowId();
        move.motion.x = x;
        move.motion.y = 40;
        SDL_PushEvent(&move);
        app->runFrame();
        EXPECT_EQ(stage.pointer(), (Point{static_cast<double>(x), 40}));
    }
    // Neither move added a log entry.
    EXPECT_EQ(got.size(), expected.size());
}

TEST_F(SdlApplicationTest, ASizeChangeRaisesOneResizeWithTheNewStageSize) {
    Stage& stage = app->window().stage();
    std::vector<std::string> sizes;
    auto onResize = makeClosure<Event&>([&](Event&) {
        sizes.push_back(std::to_string(stage.stageWidth()) + "x" + std::to_string(stage.stageHeight()));
    });
    stage.addEventListener(Event::RESIZE, onResize);

    // Resizing the SDL window directly, not through the application, still gives one RESIZE at the
    // next frame.
    SDL_SetWindowSize(app->sdlWindow().sdl(), 300, 200);  // as the user would
    app->runFrame();
    EXPECT_EQ(sizes, std::vector<std::string>{"300x200"});

    app->window().resize(300, 200);                 // the present size: nothing
    pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);  // a repeated notice of the same size: nothing
    app->runFrame();
    EXPECT_EQ(sizes.size(), 1u);

    // A real size change through the window raises a second RESIZE and updates the window's width.
    app->window().resize(200, 150);
    app->runFrame();
    EXPECT_EQ(sizes, (std::vector<std::string>{"300x200", "200x150"}));
    EXPECT_EQ(app->window().width(), 200);

    // The new size is drawn to: a box at the bottom right corner shows.
    stage.addChild(filledBox(0x00FF00, {190, 140, 10, 10}));
    // The box covers 190 to 200 by 140 to 150, the last ten pixels of the new 200 by 150 area, and
    // (195, 145) lies inside it.
    app->runFrame();
    Uint32 px = 0;
    SDL_Rect at{195, 145, 1, 1};
    SDL_RenderReadPixels(app->sdlWindow().sdlRenderer().sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    EXPECT_EQ(px & 0xFFFFFF, 0x00FF00u);
}

TEST_F(SdlApplicationTest, ALostDeviceMakesTheTexturesAgain) {
    Stage& stage = app->window().stage();
    // A single green pixel scaled tenfold covers 0 to 10 on both axes, so (5, 5) reads it.
    auto buffer = std::make_shared<PixelBuffer>(1, 1, true, 0xFF00FF00);
    auto picture = stage.addChild(std::make_shared<Image>(buffer));
    picture->setScaleX(10);
    picture->setScaleY(10);
    auto shown = [&] {
        Uint32 px = 0;
        SDL_Rect at{5, 5, 1, 1};
        SDL_RenderReadPixels(app->sdlWindow().sdlRenderer().sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    };
    app->runFrame();
    EXPECT_EQ(shown(), 0x00FF00u);
    // A write while locked does not announce itself: only a texture made afresh can show it.
    buffer->lock();
    buffer->setPixel32(0, 0, 0xFFFF0000);
    app->runFrame();
    // The texture made in the first frame is kept, so the red pixel does not show yet.
    EXPECT_EQ(shown(), 0x00FF00u);
    // A device reset makes the textures again from their buffers, so the red now shows while the
    // buffer is still locked.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    app->runFrame();
    EXPECT_EQ(shown(), 0xFF0000u);
    // The buffer is unlocked only after the check, so the red cannot have come from an unlock.
    buffer->unlock();
}

TEST_F(SdlApplicationTest, FocusChangesReachTheWindowSignals) {
    std::vector<std::string> got;
    app->window().onActivate.add(Slot<>::fn([&] { got.push_back("activate"); }));
    app->window().onDeactivate.add(Slot<>::fn([&] { got.push_back("deactivate"); }));
    // The signals follow the order of the events: focus lost, then gained.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->runFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"deactivate", "activate"}));
}

}  // namespace
