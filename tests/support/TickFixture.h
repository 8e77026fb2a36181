#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "utils/Updater.h"

namespace testing_support {

// Drives the frame tick by hand: a manual clock and a renderer whose render event is raised by
// `tick`. The first (zero-second) tick has already happened when a test starts.
class TickFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<platform::ManualClock>();
        clock->now = 1000;
        platform::setClock(clock);
        torvane::utils::Updater::resetForTests();
        torvane::utils::Updater::useRenderer(renderer);
        renderer.onRender.dispatch();
    }
    void TearDown() override {
        torvane::utils::Updater::stop();
        torvane::utils::Updater::resetForTests();
        platform::setClock(nullptr);
    }
    // One frame `seconds` after the previous one (whole milliseconds).
    void tick(double seconds) {
        clock->now += std::llround(seconds * 1000);
        renderer.onRender.dispatch();
    }

    std::shared_ptr<platform::ManualClock> clock;
    platform::Renderer renderer;
};

}  // namespace testing_support
