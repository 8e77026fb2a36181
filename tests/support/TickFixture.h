#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "support/ScopedTick.h"

namespace testing_support {

// Drives the frame tick by hand (see ScopedTick): the first (zero-second) tick has already
// happened when a test starts. A fixture that needs more holds the other guards as members.
class TickFixture : public ::testing::Test {
protected:
    // One frame `seconds` after the previous one (whole milliseconds).
    void tick(double seconds) { ticks_.tick(seconds); }
    void advance(double seconds) { ticks_.advance(seconds); }

private:
    ScopedTick ticks_;

protected:
    std::shared_ptr<platform::ManualClock> clock = ticks_.clock();
    platform::Renderer& renderer = ticks_.renderer();
};

}  // namespace testing_support
