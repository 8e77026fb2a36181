/*
 * Checks keyCodeFor, which turns an SDL keycode and scancode into the game's numeric key code.
 * Letters give their capital's ASCII code and digits give theirs. The arrows give 37 to 40, F1
 * gives 112 counting up to 124 for F13, and both Enter keys give 13. Left and right modifier keys
 * share one code.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/KeyCodes.h"

namespace {

using platform::keyCodeFor;

TEST(KeyCodes, TheGameNumbersForTheKeysItKnows) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F2, SDL_SCANCODE_F2, 113},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_F13, SDL_SCANCODE_F13, 124},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18},
        {SDLK_a, SDL_SCANCODE_A, 65},
        {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_0, SDL_SCANCODE_0, 48},
        {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
        // A letter key of a layout that sends a non-Latin character goes by its position.
        {0x0444, SDL_SCANCODE_A, 65},
        {0x0444, SDL_SCANCODE_1, 49},
        // Keys without a number of their own still make a key-down, with code 0.
        {SDLK_MUTE, SDL_SCANCODE_MUTE, 0},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, 0},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    // Each failure names the key by SDL's key name, so the message shows which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(keyCodeFor(c.key, c.scancode), c.code) << SDL_GetKeyName(c.key);
}

}  // namespace
