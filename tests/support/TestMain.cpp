// Every suite runs headless: SDL gets its dummy drivers unless the caller chose others, and tests
// that read generated files find the build folder.
#include <gtest/gtest.h>

#include <cstdlib>

#ifndef VAEL_BUILD_DIR
#define VAEL_BUILD_DIR "."
#endif

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("VAEL_BUILD_DIR", VAEL_BUILD_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
