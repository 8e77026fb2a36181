#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Clock.h"
#include "support/ScopedClock.h"
#include "support/ScopedUpdater.h"

namespace testing_support {

// A manual clock at 1000 ms and a frame tick with no listeners and no source, put back afterwards.
class ClockFixture : public ::testing::Test {
protected:
    // Moves the clock on by whole milliseconds.
    void advance(double seconds) { clock_.advance(seconds); }

private:
    ScopedClock clock_;
    ScopedUpdater updater_;

protected:
    std::shared_ptr<platform::ManualClock> clock = clock_.get();
};

}  // namespace testing_support
