// A program for the sanitizer build's tests: opens the game's window, draws a frame, and ends the
// way the game does (the application's exit, with its leak check). With the argument "leak" it
// first loses memory of its own, which the check must report whatever it lets pass for the
// system's libraries.
#include <cstring>
#include <thread>

#include "platform/sdl/SdlApplication.h"
#include "support/GameSettings.h"

namespace {

char* volatile lost = nullptr;

// On a thread of its own, so that no stale copy of the pointer is left on a stack the check scans.
[[gnu::noinline]] void leakOnPurpose() {
    std::thread([] {
        lost = new char[64];
        lost = nullptr;
    }).join();
}

}  // namespace

int main(int argc, char** argv) {
    platform::SdlApplication app;
    app.create(testing_support::gameSettings());
    app.runFrame();
    if (argc > 1 && std::strcmp(argv[1], "leak") == 0) leakOnPurpose();
    app.exit(0);
}
