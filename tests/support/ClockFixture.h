#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Clock.h"
#include "utils/Updater.h"

namespace testing_support {

// A manual clock at 1000 ms and a frame tick with no listeners and no source, put back afterwards.
class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<platform::ManualClock>();
        clock->now = 1000;
        platform::setClock(clock);
        torvane::utils::Updater::resetForTests();
    }
    void TearDown() override {
        torvane::utils::Updater::stop();
        torvane::utils::Updater::resetForTests();
        platform::setClock(nullptr);
    }
    // Moves the clock on by whole milliseconds.
    void advance(double seconds) { clock->now += std::llround(seconds * 1000); }

    std::shared_ptr<platform::ManualClock> clock;
};

}  // namespace testing_support
