#pragma once

#include "platform/Clock.h"

namespace platform {

// Milliseconds since SDL started (SDL_GetTicks64).
class SdlClock final : public Clock {
public:
    std::int64_t getTimer() const override;
};

}  // namespace platform
