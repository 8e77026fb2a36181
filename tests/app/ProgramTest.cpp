// Runs the built program as a process: its output, exit codes and stored settings.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "models/Samples.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1000;
    std::string output;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vael-program-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
        const char* build = std::getenv("VAEL_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        // A copy of the program alone: it finds its assets next to itself, and here there are none.
        fs::copy_file(fs::path(build) / "bin" / "vael", dir / "vael");
        assets = fs::path(build) / "bin" / "assets";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the program and reads what it writes. When `closeOnceSeen` appears in its output the
    // program must go on running for `runFor` (a few frames), and is then asked to quit the way
    // closing the window does (SDL turns SIGTERM into a quit request); ending before that fails.
    // Without `closeOnceSeen` it must end by itself. Either way it gets at most `limit`.
    // An empty `videoDriver` leaves SDL_VIDEODRIVER unset (and with it DISPLAY and WAYLAND_DISPLAY).
    // When standard output is not a pipe read by the test (see `output`), the sign that the program
    // is up is its settings folder.
    Outcome run(const std::string& videoDriver, const std::string& closeOnceSeen,
                std::chrono::milliseconds runFor = std::chrono::milliseconds(200),
                std::chrono::seconds limit = std::chrono::seconds(30)) {
        Outcome out;
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return out;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (output == Output::Closed)
            posix_spawn_file_actions_addclose(&actions, 1);
        else
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);

        std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + (dir / "home").string(),
                                        "HOME=" + (dir / "home").string()};
        if (!videoDriver.empty()) env.push_back("SDL_VIDEODRIVER=" + videoDriver);
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = (dir / "vael").string();
        char* argv[] = {program.data(), nullptr};
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) {
            ::close(pipeFds[0]);
            return out;
        }
        if (output != Output::Read) ::close(pipeFds[0]);
        const fs::path settingsFolder = dir / "home" / "Brinmoor Works" / "Vael";

        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + limit;
        std::optional<Clock::time_point> seen;
        bool asked = false;
        char buf[4096];
        while (true) {
            if (output != Output::Read) {
                if (!seen && fs::exists(settingsFolder)) {
                    seen = Clock::now();
                    if (onUp) onUp(pid);
                }
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    if (seen && !asked) ADD_FAILURE() << "the program ended before it was asked to close";
                    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
                    return out;
                }
                ::usleep(10000);
            }
            pollfd p{pipeFds[0], POLLIN, 0};
            int ready = output == Output::Read ? ::poll(&p, 1, 10) : 0;
            if (ready > 0) {
                ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
                if (n <= 0) {  // the program closed its output: it has ended
                    if (seen && !asked) ADD_FAILURE() << "the program ended before it was asked to close";
                    break;
                }
                out.output.append(buf, static_cast<std::size_t>(n));
            }
            if (output == Output::Read && !seen && !closeOnceSeen.empty() &&
                out.output.find(closeOnceSeen) != std::string::npos)
                seen = Clock::now();
            if (seen && !asked && Clock::now() - *seen >= runFor) {
                ::kill(pid, SIGTERM);
                asked = true;
            }
            if (Clock::now() > deadline) {
                ADD_FAILURE() << "the program did not end in time";
                ::kill(pid, SIGKILL);
                break;
            }
        }
        if (output == Output::Read) ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return out;
    }

    // Standard output: a pipe the test reads, closed, or a pipe whose reader went away.
    enum class Output { Read, Closed, ReaderGone };
    Output output = Output::Read;
    // Called once the program is up, when `output` is not Read.
    std::function<void(pid_t)> onUp;

    fs::path dir;
    fs::path assets;
};

TEST_F(ProgramTest, WithoutAManifestItWarnsOnceKeepsRunningAndClosesWithZero) {
    const std::string warning =
        "[DefaultAssetLibrary] WARNING: Could not load asset manifest (bytes was null)\n";
    Outcome out = run("dummy", warning);
    EXPECT_EQ(out.exitCode, 0) << out.output;
    auto first = out.output.find(warning);
    ASSERT_NE(first, std::string::npos) << out.output;
    EXPECT_EQ(out.output.find(warning, first + 1), std::string::npos) << "warned more than once";
    // Nothing was changed, so nothing is written on the way out.
    EXPECT_TRUE(fs::exists(dir / "home" / "Brinmoor Works" / "Vael"));
    EXPECT_FALSE(fs::exists(dir / "home" / "Brinmoor Works" / "Vael" / "settings.store"));
}

TEST_F(ProgramTest, AnErrorThatEscapesEndsWithTheErrorLineAndMinusOne) {
    // No such video driver: the window cannot be made.
    Outcome out = run("no-such-driver", "");
    EXPECT_EQ(out.exitCode, 255) << out.output;
    EXPECT_EQ(out.output.rfind("Error : ", 0), 0u) << out.output;
    EXPECT_TRUE(!out.output.empty() && out.output.back() == '\n') << out.output;
}

TEST_F(ProgramTest, AnUnusableMazeSampleStopsTheProgramAtStart) {
    // The generated assets, with a many-coloured picture in the maze sample's place.
    fs::copy(assets, dir / "assets", fs::copy_options::recursive);
    fs::copy_file(assets / "images" / "runes.png", dir / "assets" / "images" / "maze.png",
                  fs::copy_options::overwrite_existing);
    Outcome out = run("dummy", "");
    EXPECT_EQ(out.exitCode, 255) << out.output;
    EXPECT_NE(out.output.find("Error : Sample picture \"maze\" must have exactly two colours"),
              std::string::npos)
        << out.output;
}

// '#' black, anything else white, as an opaque PNG.
bool savePicture(const std::vector<std::string>& rows, const fs::path& path) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface) return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? 0xFF000000 : 0xFFFFFFFF;
    }
    return IMG_SavePNG(surface.get(), path.string().c_str()) == 0;
}

TEST_F(ProgramTest, AMazeSampleThatGivesNoPlayableLevelStopsTheProgramBeforeTheTitle) {
    fs::copy(assets, dir / "assets", fs::copy_options::recursive);
    for (const auto& sample : testing_support::unplayableSamples()) {
        SCOPED_TRACE(sample.what);
        ASSERT_TRUE(savePicture(sample.rows, dir / "assets" / "images" / "maze.png")) << IMG_GetError();
        // It ends by itself with the error line alone: the title, whose first read of the stored
        // setting warns on this fresh home, never came, and no key had to start a level.
        Outcome out = run("dummy", "");
        EXPECT_EQ(out.exitCode, 255) << out.output;
        EXPECT_EQ(out.output,
                  "Error : Sample picture \"maze\" gives no playable maze: none of 1000 tries had floor at the "
                  "hero's cell reaching the edge of the view\n");
    }
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndEndsWithMinusOne) {
    // No SDL_VIDEODRIVER, no DISPLAY, no WAYLAND_DISPLAY: SDL would fall back to a window nobody sees.
    Outcome out = run("", "");
    EXPECT_EQ(out.exitCode, 255) << out.output;
    EXPECT_EQ(out.output, "Error : No display was found (no X11 or Wayland server to open the window on)\n");
}

// Closed or broken standard output: the program still runs, takes nothing else for number 1, and
// closes as usual.
TEST_F(ProgramTest, ClosedOrBrokenStandardOutputDoesNotStopIt) {
    for (Output mode : {Output::Closed, Output::ReaderGone}) {
        SCOPED_TRACE(mode == Output::Closed ? "closed" : "reader gone");
        fs::remove_all(dir / "home");
        output = mode;
        std::string fd1;
        onUp = [&](pid_t pid) {
            std::error_code ec;
            fd1 = fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/1", ec).string();
        };
        Outcome out = run("dummy", "-", std::chrono::milliseconds(300));
        EXPECT_EQ(out.exitCode, 0);
        if (mode == Output::Closed) {
            EXPECT_EQ(fd1, "/dev/null");
        }
    }
}

}  // namespace
