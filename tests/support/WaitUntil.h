#pragma once

// Waits for something another thread or process brings about, instead of sleeping for a guessed
// time: polls `done` until it holds or `limit` has passed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// A failure names the limit; the caller adds what was awaited:
//   ASSERT_TRUE(waitUntil([&] { return !playing(); }, 5s)) << "the sound still plays";
[[nodiscard]] inline ::testing::AssertionResult waitUntil(const std::function<bool()>& done,
                                                          std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return ::testing::AssertionFailure() << "still not so after " << limit.count() << " ms";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
