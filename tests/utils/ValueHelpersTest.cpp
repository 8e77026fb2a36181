/*
 * Checks small value helpers: integer and double clamping, sign, copy-shuffling and random picks
 * from vectors, and NullUtils reads of platform::Value with defaults. ScopedRandom supplies the
 * listed draws in order and reports how many were used or are left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/ScriptedRandom.h"
#include "utils/ArrayExtender.h"
#include "utils/MathUtils.h"
#include "utils/NullUtils.h"

using torvane::utils::ArrayExtender;
using torvane::utils::MathUtils;
using torvane::utils::NullUtils;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(MathUtilsTest, Clamps) {
    struct Case {
        std::int32_t x, min, max, expected;
    };
    // The last two cases have min above max; the results match testing x < min before x > max, so
    // 3 gives 5 and 7 gives 0.
    for (auto c : {Case{7, 0, 5, 5}, Case{-1, 0, 5, 0}, Case{5, 0, 5, 5}, Case{3, 5, 0, 5}, Case{7, 5, 0, 0}})
        EXPECT_EQ(MathUtils::gatei(c.x, c.min, c.max), c.expected) << c.x << " in " << c.min << ".." << c.max;
    EXPECT_EQ(MathUtils::gate(NaN, 0, 5), 5);
    EXPECT_EQ(MathUtils::gate(2.5, 0, 5), 2.5);
    EXPECT_EQ(MathUtils::gate(-0.1, 0, 5), 0);
}

TEST(MathUtilsTest, Sign) {
    struct Case {
        double x;
        std::int32_t expected;
    };
    // Both zeros give 0, NaN gives 1 and negative infinity gives -1.
    for (auto c : {Case{-0.5, -1}, Case{0.0, 0}, Case{-0.0, 0}, Case{2.5, 1}, Case{NaN, 1},
                   Case{-std::numeric_limits<double>::infinity(), -1}})
        EXPECT_EQ(MathUtils::sign(c.x), c.expected) << c.x;
}

TEST(ArrayExtenderTest, ShuffleInsertsEachElementAtItsDrawnPosition) {
    // Read as inserting element i into the result so far at floor(draw x (i + 1)): A at 0, B at
    // floor(1.2) = 1, C at floor(0.6) = 0, giving C, A, B, while the input stays as it was.
    testing_support::ScopedRandom rnd({0.9, 0.6, 0.2});
    const std::vector<char> a{'A', 'B', 'C'};
    EXPECT_EQ(ArrayExtender::shuffle(a), (std::vector<char>{'C', 'A', 'B'}));
    EXPECT_EQ(a, (std::vector<char>{'A', 'B', 'C'}));
    EXPECT_EQ(rnd->left(), 0u);
}

TEST(ArrayExtenderTest, ShuffleDrawsOncePerElement) {
    {
        testing_support::ScopedRandom rnd({});
        EXPECT_TRUE(ArrayExtender::shuffle(std::vector<int>{}).empty());
    }
    testing_support::ScopedRandom rnd({0.99999});
    EXPECT_EQ(ArrayExtender::shuffle(std::vector<int>{7}), std::vector<int>{7});
    EXPECT_EQ(rnd->drawn(), 1u);
}

// The empty vector still uses up the first draw, so 0.99 goes to the second call and picks the
// last of three elements, 3.
TEST(ArrayExtenderTest, RandomDrawsEvenForAnEmptyArray) {
    testing_support::ScopedRandom rnd({0.5, 0.99});
    EXPECT_FALSE(ArrayExtender::random(std::vector<int>{}).has_value());
    EXPECT_EQ(ArrayExtender::random(std::vector<int>{1, 2, 3}), 3);
    EXPECT_EQ(rnd->left(), 0u);
}

TEST(NullUtilsTest, Defaults) {
    using platform::Value;
    // A null Value gives the default, but a present value of another kind does not: a string reads
    // as false, NaN as 0, and 1e12 saturates to the int32 maximum.
    EXPECT_TRUE(NullUtils::_bool(Value{}, true));
    EXPECT_FALSE(NullUtils::_bool(Value{false}, true));
    EXPECT_TRUE(NullUtils::_bool(Value{2}));
    EXPECT_FALSE(NullUtils::_bool(Value{0.0}, true));
    EXPECT_FALSE(NullUtils::_bool(Value{"yes"}, true));
    EXPECT_EQ(NullUtils::string(Value{}), "");
    EXPECT_EQ(NullUtils::string(Value{}, Value{"x"}), "x");
    EXPECT_EQ(NullUtils::string(Value{12}), "12");
    EXPECT_EQ(NullUtils::_int(Value{NaN}, 3), 0);
    EXPECT_EQ(NullUtils::_int(Value{1e12}), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(NullUtils::_int(Value{}, 3), 3);
    EXPECT_EQ(NullUtils::_float(Value{}, 1.5), 1.5);
    EXPECT_EQ(NullUtils::_float(Value{4}), 4.0);
}

TEST(NullUtilsTest, ArrayReturnsTheSameArray) {
    auto arr = std::make_shared<platform::Array>(platform::Array{platform::Value{1}});
    // The result shares the Value's array, so a push through it shows in arr; a scalar comes back
    // wrapped as a one-element array.
    auto result = NullUtils::array(platform::Value{arr});
    result->push_back(platform::Value{2});
    EXPECT_EQ(arr->size(), 2u);
    EXPECT_TRUE(NullUtils::array(platform::Value{})->empty());
    EXPECT_EQ(NullUtils::array(platform::Value{5})->size(), 1u);
    EXPECT_NE(NullUtils::orEmpty(nullptr), nullptr);
}

}  // namespace
