#include <cstdio>
#include <exception>
#include <iostream>

#include "ApplicationMain.h"
#include "platform/Process.h"

int main() {
    platform::Process::guardStandardStreams();
    try {
        torvane::vael::ApplicationMain::main();
    } catch (const std::exception& e) {
        std::cout << "Error : " << e.what() << "\n" << std::flush;
        std::fflush(stdout);
        // The window, the audio and the game may still be up; tearing them down through static
        // destructors, in whatever order those run, is not safe. The system reclaims it all.
        platform::Process::end(-1);
    }
    return 0;
}
