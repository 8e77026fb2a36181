#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Application.h"
#include "support/ClockFixture.h"
#include "utils/Updater.h"

namespace testing_support {

// Drives the frame tick by hand: a manual clock and a renderer whose render event is raised by
// `tick`. The first (zero-second) tick has already happened when a test starts.
class TickFixture : public ClockFixture {
protected:
    void SetUp() override {
        ClockFixture::SetUp();
        torvane::utils::Updater::useRenderer(renderer);
        renderer.onRender.dispatch();
    }
    // One frame `seconds` after the previous one (whole milliseconds).
    void tick(double seconds) {
        advance(seconds);
        renderer.onRender.dispatch();
    }

    platform::Renderer renderer;
};

}  // namespace testing_support
