#pragma once

namespace platform {

// The process around the program: how it starts on a machine that may have closed its standard
// streams, and how it ends.
class Process {
public:
    Process() = delete;

    // Run first thing in main. Any of the standard streams 0-2 that is closed is opened on
    // /dev/null: otherwise the next file or connection opened takes its number and diagnostic lines
    // are written into it. SIGPIPE is ignored, so output to a reader that went away is dropped
    // instead of killing the program.
    static void guardStandardStreams();

    // Ends the process at once with `code`, without static destructors. In a build with the leak
    // checker it runs the check first, as a normal exit would, and ends with its report on a leak.
    [[noreturn]] static void end(int code);

    // In a build with the leak checker: keeps every shared library loaded now in memory until the
    // process ends. A library unloaded before the check (a video or audio driver, when SDL shuts
    // down) leaves its leaks without a name, so they match no suppression. Nothing in other builds.
    static void keepLibrariesLoaded() noexcept;
};

}  // namespace platform
