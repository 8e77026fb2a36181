// Runs the built program under an X server of its own (Xvfb), with the default renderer, and
// presses its keys through the server (xdotool): how it ends, and what it leaves behind.
//
// ./scripts/test installs Xvfb and xdotool and sets VAEL_REQUIRE_XVFB=1, so that these tests fail
// there when either is missing; elsewhere they are skipped with a message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/WaitUntil.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0) return true;
    return false;
}

std::string describe(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + ::strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// A process the test started; killed if it still runs when the test is done with it.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { kill(); }

    // Starts `argv` (looked up on PATH) with exactly `env`; standard output and error go to
    // `output`, and `passFd`, when not -1, is handed over as descriptor 3.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& output,
               int passFd = -1) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
        std::vector<std::string> args = argv, vars = env;
        std::vector<char*> argp, envp;
        for (auto& a : args)
            argp.push_back(a.data());
        argp.push_back(nullptr);
        for (auto& v : vars)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        const int failed = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed) pid_ = -1;
        return pid_ > 0;
    }

    [[nodiscard]] bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
        status_ = status;
        pid_ = -1;
        return false;
    }

    // Its wait status once it has ended, waiting up to `limit`; nothing if it still runs.
    std::optional<int> waitFor(std::chrono::milliseconds limit) {
        (void)testing_support::waitUntil([&] { return !running(); }, limit);
        return status_;
    }

    void signal(int sig) const {
        if (pid_ > 0) ::kill(pid_, sig);
    }

    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

class XServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (onPath(tool)) continue;
            const char* required = std::getenv("VAEL_REQUIRE_XVFB");
            if (required && std::string(required) == "1")
                FAIL() << tool << " is not installed, and these tests must run (./scripts/test installs it)";
            GTEST_SKIP() << tool << " is not installed: these tests need a real X server (./scripts/test "
                                    "installs Xvfb and xdotool)";
        }
        dir = fs::temp_directory_path() / ("vael-x-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
        const char* build = std::getenv("VAEL_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        program = fs::path(build) / "bin" / "vael";
        output = dir / "game.txt";
    }
    void TearDown() override {
        game.kill();
        server.kill();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts a new X server on a display number it finds free.
    void startServer() {
        server.kill();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const bool started = server.start({"Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                                          pathOnly(), dir / "xvfb.log", fds[1]);
        ::close(fds[1]);
        std::string number;
        if (started) {
            // The server writes its display number once it accepts connections.
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            char c = 0;
            while (std::chrono::steady_clock::now() < deadline) {
                pollfd p{fds[0], POLLIN, 0};
                if (::poll(&p, 1, 100) <= 0) continue;
                if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
                number += c;
            }
        }
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << readFile(dir / "xvfb.log");
        display = ":" + number;
    }

    // Starts `binary` on the server, its output going to `output`.
    void startGame(const std::string& binary, const std::vector<std::string>& args = {}) {
        std::vector<std::string> env = {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                                        "XDG_DATA_HOME=" + (dir / "home").string(),
                                        "HOME=" + (dir / "home").string()};
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "PATH"})
            if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
        // Run by hand outside ./scripts/test, the sanitizer build still knows what is not ours.
        const char* lsan = std::getenv("LSAN_OPTIONS");
        env.push_back(std::string("LSAN_OPTIONS=") + (lsan ? lsan : "suppressions=" VAEL_LSAN_SUPPRESSIONS));
        std::vector<std::string> argv = {binary};
        argv.insert(argv.end(), args.begin(), args.end());
        fs::remove(output);
        ASSERT_TRUE(game.start(argv, env, output)) << binary;
    }

    // Waits until the program wrote `text`; false when it ended or took too long first.
    bool waitForOutput(const std::string& text) {
        bool seen = false;
        (void)testing_support::waitUntil(
            [&] {
                seen = readFile(output).find(text) != std::string::npos;
                return seen || !game.running();
            },
            180s);
        return seen;
    }

    // Runs xdotool on the server; whether it succeeded.
    bool xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        Child tool;
        std::vector<std::string> env = pathOnly();
        env.push_back("DISPLAY=" + display);
        if (!tool.start(argv, env, dir / "xdotool.log")) return false;
        const auto status = tool.waitFor(60s);
        return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    }

    [[nodiscard]] std::string gameOutput() const { return readFile(output); }

    static std::vector<std::string> pathOnly() {
        const char* path = std::getenv("PATH");
        return {std::string("PATH=") + (path ? path : "/usr/bin:/bin")};
    }

    // What the sanitizers print, or nothing.
    [[nodiscard]] bool reported() const {
        const std::string text = gameOutput();
        return text.find("Sanitizer") != std::string::npos || text.find("runtime error") != std::string::npos;
    }

    fs::path dir;
    fs::path program;
    // Where the program's standard output and error go.
    fs::path output;
    std::string display;
    Child server;
    Child game;
};

// The title screen reads the stored sound setting first; with none stored, that read says so.
const std::string TITLE_IS_UP = "Nothing stored for \"settings\" yet";

TEST_F(XServerTest, EscapeOnTheTitleEndsWithZeroAndNothingReported) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(startGame(program.string()));
    ASSERT_TRUE(waitForOutput(TITLE_IS_UP)) << gameOutput();
    ASSERT_TRUE(xdotool({"search", "--sync", "--name", "^Vael$", "windowfocus", "--sync", "key", "Escape"}))
        << readFile(dir / "xdotool.log");
    const auto status = game.waitFor(60s);
    ASSERT_TRUE(status) << "still running after Escape";
    EXPECT_EQ(describe(*status), "exit code 0") << gameOutput();
    EXPECT_FALSE(reported()) << gameOutput();
}

// The connection to the display is lost while the title screen runs: Xlib ends the process from
// inside whatever X call notices. It must end without a crash, and the settings file must be as
// it was (nothing was changed, so nothing is written; the line this version cannot read stays).
TEST_F(XServerTest, LosingTheDisplayEndsWithoutACrashAndLeavesTheSettingsAlone) {
    struct Case {
        std::string name;
        std::function<void()> loseIt;
    };
    const std::vector<Case> cases = {
        {"the X server ends", [&] { server.signal(SIGTERM); }},
        {"another client kills the window",
         [&] {
             ASSERT_TRUE(xdotool({"search", "--sync", "--name", "^Vael$", "windowkill"}))
                 << readFile(dir / "xdotool.log");
         }},
    };
    const fs::path folder = dir / "home" / "Brinmoor Works" / "Vael";
    const std::string stored = "sound=b:false\nvolume=f:0.5\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startServer());
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "settings.store", std::ios::binary) << stored;
        ASSERT_NO_FATAL_FAILURE(startGame(program.string()));
        // The title's first read of the setting warns about the line it cannot read.
        ASSERT_TRUE(waitForOutput("Skipped 1 malformed line")) << gameOutput();

        ASSERT_NO_FATAL_FAILURE(c.loseIt());
        const auto status = game.waitFor(60s);
        ASSERT_TRUE(status) << "still running without its display";
        // Xlib's own exit code.
        EXPECT_EQ(describe(*status), "exit code 1") << gameOutput();
        EXPECT_FALSE(reported()) << gameOutput();
        EXPECT_EQ(readFile(folder / "settings.store"), stored);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"settings.store"});
    }
}

#if defined(__SANITIZE_ADDRESS__) && defined(VAEL_LEAK_ON_EXIT)
// The end keeps the system's libraries loaded so that their leaks can be told from ours: a leak of
// our own, on the same way out with the same suppressions, is still reported, by our function.
TEST_F(XServerTest, ALeakOfOurOwnIsStillReportedAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    for (bool leak : {false, true}) {
        SCOPED_TRACE(leak ? "with a leak" : "without");
        output = dir / (leak ? "leak.txt" : "clean.txt");
        ASSERT_NO_FATAL_FAILURE(
            startGame(VAEL_LEAK_ON_EXIT, leak ? std::vector<std::string>{"leak"} : std::vector<std::string>{}));
        const auto status = game.waitFor(180s);
        ASSERT_TRUE(status) << "still running";
        if (!leak) {
            EXPECT_EQ(describe(*status), "exit code 0") << gameOutput();
            EXPECT_FALSE(reported()) << gameOutput();
        } else {
            EXPECT_NE(describe(*status), "exit code 0") << gameOutput();
            EXPECT_NE(gameOutput().find("LeakSanitizer: detected memory leaks"), std::string::npos) << gameOutput();
            EXPECT_NE(gameOutput().find("leakOnPurpose"), std::string::npos) << gameOutput();
        }
    }
}
#endif

}  // namespace
