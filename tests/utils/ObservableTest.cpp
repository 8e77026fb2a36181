/*
 * Tests ObservableInt's clamping, the order in which it sends changed2 (new value, delta) and
 * changed (new value), and what set_value returns when listeners assign again. Log's listeners
 * record each call together with what get_value held at that moment, which shows changed2 running
 * before the store and changed after it.
 */
#include "utils/ObservableInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using torvane::utils::Observable;
using torvane::utils::ObservableInt;

namespace {

// Records dispatches as text, in order.
struct Log {
    std::vector<std::string> events;
    void attach(ObservableInt& o) {
        o.changed2.add(
            platform::Slot<std::int32_t, std::int32_t>::fn([this, &o](std::int32_t v, std::int32_t d) {
                events.push_back("changed2(" + std::to_string(v) + "," + std::to_string(d) + ") held " +
                                 std::to_string(o.get_value()));
            }));
        o.changed.add(platform::Slot<std::int32_t>::fn([this, &o](std::int32_t v) {
            events.push_back("changed(" + std::to_string(v) + ") held " + std::to_string(o.get_value()));
        }));
    }
};

TEST(ObservableIntTest, ConstructorStoresUnclampedAndDispatchesNothing) {
    // The constructor keeps 70 despite the maximum of 50; assigning 70 clamps to 50, and the delta
    // is taken from the held 70, giving -20.
    ObservableInt o(70, 0, 50);
    Log log;
    log.attach(o);
    EXPECT_EQ(o.get_value(), 70);
    EXPECT_EQ(o.set_value(70), 50);
    EXPECT_EQ(log.events, std::vector<std::string>({"changed2(50,-20) held 70", "changed(50) held 50"}));
}

TEST(ObservableIntTest, EveryAssignmentDispatchesBothSignals) {
    struct Case {
        std::int32_t held, min, max, assigned;
        std::vector<std::string> expected;
    };
    // Each delta is the clamped value minus the held one: held 10 and assigned -3 clamps to 0,
    // giving a delta of -10. An unchanged value such as 20 still fires both signals, with a delta
    // of 0.
    const Case cases[] = {
        {20, 0, 20, 20, {"changed2(20,0) held 20", "changed(20) held 20"}},
        {50, 0, 50, 60, {"changed2(50,0) held 50", "changed(50) held 50"}},
        {10, 0, 50, -3, {"changed2(0,-10) held 10", "changed(0) held 0"}},
        // min above max: below min gives min, anything else max
        {1, 5, 0, 3, {"changed2(5,4) held 1", "changed(5) held 5"}},
        {1, 5, 0, 7, {"changed2(0,-1) held 1", "changed(0) held 0"}},
        // the delta wraps on 32 bits
        {INT_MIN,
         INT_MIN,
         INT_MAX,
         INT_MAX,
         {"changed2(2147483647,-1) held -2147483648", "changed(2147483647) held 2147483647"}},
    };
    // The last case's true delta is 2^32 - 1, which wraps to -1.
    for (const auto& c : cases) {
        ObservableInt o(c.held, c.min, c.max);
        Log log;
        log.attach(o);
        o.set_value(c.assigned);
        EXPECT_EQ(log.events, c.expected) << c.assigned;
    }
}

// The nested set_value(42) inside changed2 fires both its signals and stores 42 before the outer
// call stores 7, so the outer changed reports last and 7 is held at the end; `once` stops the
// recursion.
TEST(ObservableIntTest, ReassignmentFromChanged2RunsFullyBeforeTheOuterStore) {
    ObservableInt o(5, 0, 100);
    std::vector<std::string> events;
    bool once = true;
    o.changed2.add(platform::Slot<std::int32_t, std::int32_t>::fn([&](std::int32_t v, std::int32_t) {
        events.push_back("c2:" + std::to_string(v));
        if (once) {
            once = false;
            o.set_value(42);
        }
    }));
    o.changed.add(platform::Slot<std::int32_t>::fn(
        [&](std::int32_t v) { events.push_back("c:" + std::to_string(v)); }));
    EXPECT_EQ(o.set_value(7), 7);
    EXPECT_EQ(events, std::vector<std::string>({"c2:7", "c2:42", "c:42", "c:7"}));
    EXPECT_EQ(o.get_value(), 7);
}

TEST(ObservableTest, SetValueReturnsWhatAListenerLeft) {
    Observable<int> o(1);
    o.changed.add(platform::Slot<int>::fn([&](int v) {
        if (v == 2) o.set_value(3);
    }));
    // The listener's nested assignment leaves 3, and set_value returns what is held after its
    // listeners ran, not the 2 it was given.
    EXPECT_EQ(o.set_value(2), 3);
}

}  // namespace
