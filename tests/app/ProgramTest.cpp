// Runs the built program as a process: its output, exit codes and stored settings.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the program, lets it run for a while, then asks it to quit the way closing the window
    // does (SDL turns SIGTERM into a quit request).
    Outcome runThenClose(std::chrono::milliseconds runFor, const std::string& videoDriver = "dummy") {
        Outcome out;
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return out;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

        std::vector<std::string> env = {"SDL_VIDEODRIVER=" + videoDriver, "SDL_AUDIODRIVER=dummy",
                                        "XDG_DATA_HOME=" + (dir / "home").string(),
                                        "HOME=" + (dir / "home").string()};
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
        std::this_thread::sleep_for(runFor);
        ::kill(pid, SIGTERM);
        std::ostringstream text;
        char buf[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
            text.write(buf, n);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        out.output = text.str();
        return out;
    }

    fs::path dir;
};

TEST_F(ProgramTest, WithoutAManifestItWarnsOnceKeepsRunningAndClosesWithZero) {
    Outcome out = runThenClose(std::chrono::milliseconds(1500));
    EXPECT_EQ(out.exitCode, 0) << out.output;
    const std::string warning =
        "[DefaultAssetLibrary] WARNING: Could not load asset manifest (bytes was null)\n";
    auto first = out.output.find(warning);
    ASSERT_NE(first, std::string::npos) << out.output;
    EXPECT_EQ(out.output.find(warning, first + 1), std::string::npos) << "warned more than once";
    // The settings store is written on the way out.
    EXPECT_TRUE(fs::exists(dir / "home" / "Brinmoor Works" / "Vael" / "settings.store"));
}

TEST_F(ProgramTest, AnErrorThatEscapesEndsWithTheErrorLineAndMinusOne) {
    // No such video driver: the window cannot be made.
    Outcome out = runThenClose(std::chrono::milliseconds(300), "no-such-driver");
    EXPECT_EQ(out.exitCode, 255) << out.output;
    EXPECT_EQ(out.output.rfind("Error : ", 0), 0u) << out.output;
    EXPECT_EQ(out.output.back(), '\n');
}

}  // namespace
