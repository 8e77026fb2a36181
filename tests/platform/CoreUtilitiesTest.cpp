/*
 * Tests small platform helpers: DefaultRandom's range, seeding and batch fill; the line formats of
 * warn and trace; toInt32 truncation and saturation with wrappingSub; and Record's insertion order
 * and absent values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Random.h"
#include "platform/Value.h"
#include "support/LogCapture.h"

namespace {

TEST(RandomTest, DefaultSourceStaysInsideTheUnitInterval) {
    platform::DefaultRandom r(12345);
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        double x = r.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    // Over 100000 draws the extremes come within 0.001 of both ends, so the output covers the
    // whole interval.
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

TEST(RandomTest, SameSeedSameDraws) {
    platform::DefaultRandom a(7), b(7), c(8);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.next(), b.next());
    EXPECT_NE(a.next(), c.next());
}

TEST(RandomTest, BatchDrawsAreTheSameNumbersAsSingleDraws) {
    platform::DefaultRandom single(99), batch(99);
    double numbers[5];
    batch.fill(numbers, 5);
    for (double n : numbers)
        EXPECT_EQ(n, single.next());
    // The draw after fill(numbers, 5) matches the sixth single draw, so fill advances the state by
    // exactly five.
    EXPECT_EQ(batch.next(), single.next());
}

TEST(LogTest, LineFormats) {
    testing_support::LogCapture log;
    platform::warn("DefaultAssetLibrary", "Could not load asset manifest (bytes was null)");
    platform::trace("failure");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "[DefaultAssetLibrary] WARNING: Could not load asset manifest (bytes was null)");
    // trace lines start with the calling source file's name and end with ": failure".
    EXPECT_EQ(log.lines[1].rfind("CoreUtilitiesTest.cpp:", 0), 0u) << log.lines[1];
    EXPECT_EQ(log.lines[1].substr(log.lines[1].size() - 9), ": failure");
}

TEST(NumbersTest, ToInt32SaturatesAndTruncates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        std::int32_t expected;
    };
    // Truncation goes toward zero, NaN maps to 0, and infinities or values beyond the 32-bit range
    // saturate at INT32_MAX or INT32_MIN.
    for (auto c : {Case{2.9, 2}, Case{-2.9, -2}, Case{std::nan(""), 0}, Case{inf, INT32_MAX},
                   Case{-inf, INT32_MIN}, Case{3e9, INT32_MAX}, Case{-3e9, INT32_MIN}})
        EXPECT_EQ(platform::toInt32(c.x), c.expected) << c.x;
    // INT32_MIN - 1 wraps to INT32_MAX instead of overflowing.
    EXPECT_EQ(platform::wrappingSub(INT32_MIN, 1), INT32_MAX);
}

TEST(ValueTest, RecordsKeepInsertionOrder) {
    platform::Record r;
    r.set("b", 1);
    r.set("a", "x");
    // Setting an existing key replaces its value in place, so "b" stays first. A default Value is
    // stored as a present key that holds nothing, giving 3 fields.
    r.set("b", 2.5);
    r.set("hidden", platform::Value{});
    ASSERT_EQ(r.fields().size(), 3u);
    EXPECT_EQ(r.fields()[0].first, "b");
    EXPECT_EQ(r.get("b"), platform::Value(2.5));
    EXPECT_TRUE(r.has("hidden"));
    EXPECT_TRUE(r.get("hidden").isAbsent());
    EXPECT_EQ(platform::Value(true).toString(), "true");
    EXPECT_EQ(platform::Value(10595763).toString(), "10595763");
}

}  // namespace
