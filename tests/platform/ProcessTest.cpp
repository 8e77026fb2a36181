/*
 * Runs death tests on Process in child processes. After guardStandardStreams, closed standard
 * descriptors are reopened on /dev/null before any later open can reuse their numbers. Writing to
 * a pipe with no reader then returns EPIPE instead of ending the process. In address-sanitizer
 * builds, end exits with its code and still runs the leak checker.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each case runs in a child process (a death test), which may close its streams and end at once.
using ProcessDeathTest = ::testing::Test;

// Used as the EXPECT_EXIT predicate, so any child ended by a signal, such as SIGPIPE, fails the
// case.
bool exitedWith0(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Uses the Linux /proc/self/fd link to see what a descriptor points at. On error the error_code
// overload yields an empty path, so the comparisons fail instead of throwing.
std::string target(int fd) {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

TEST_F(ProcessDeathTest, ClosedStandardStreamsAreOpenedOnDevNullBeforeAnythingTakesTheirNumber) {
    // open returns the lowest free descriptor, so without the guard the file would take number 0.
    // file > 2 proves that 0 and 1 are taken, and the last check shows that stderr is left alone.
    EXPECT_EXIT(
        {
            ::close(0);
            ::close(1);
            platform::Process::guardStandardStreams();
            const int file = ::open("/proc/self/status", O_RDONLY);
            const bool ok =
                file > 2 && target(0) == "/dev/null" && target(1) == "/dev/null" && target(2) != "/dev/null";
            std::_Exit(ok ? 0 : 1);
        },
        exitedWith0, "");
}

// With the read end closed, a write would by default raise SIGPIPE and kill the child. After the
// guard it must return -1 with errno EPIPE.
TEST_F(ProcessDeathTest, WritingToAReaderThatWentAwayFailsInsteadOfKilling) {
    EXPECT_EXIT(
        {
            platform::Process::guardStandardStreams();
            int fds[2];
            if (::pipe(fds) != 0) std::_Exit(2);
            ::close(fds[0]);
            const bool ok = ::write(fds[1], "x", 1) == -1 && errno == EPIPE;
            std::_Exit(ok ? 0 : 1);
        },
        exitedWith0, "");
}

#if defined(__SANITIZE_ADDRESS__)
// Storing to a volatile global keeps the allocation from being optimized away. Resetting it leaves
// no reference, so the 48 bytes count as leaked.
void* volatile lost = nullptr;

__attribute__((noinline)) void leak() {
    lost = std::malloc(48);
    lost = nullptr;
}

TEST_F(ProcessDeathTest, TheEndRunsTheLeakCheckerInSanitizerBuilds) {
    EXPECT_EXIT(platform::Process::end(3), ::testing::ExitedWithCode(3), "");
    // With a leak present, end(0) must still run the checker. The checker changes the exit status
    // to nonzero and writes the report that the regex matches on stderr.
    EXPECT_EXIT(
        {
            leak();
            platform::Process::end(0);
        },
        [](int status) { return !exitedWith0(status); }, "LeakSanitizer: detected memory leaks");
}
#endif

}  // namespace
