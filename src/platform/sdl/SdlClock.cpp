/*
 * Reads SDL's 64-bit millisecond tick count as the clock's time.
 */
#include "platform/sdl/SdlClock.h"

#include <SDL.h>

namespace platform {

std::int64_t SdlClock::getTimer() const {
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

}  // namespace platform
