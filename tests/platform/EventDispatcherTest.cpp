/*
 * Checks how EventDispatcher keeps listeners for each event type and calls them. A listener given
 * as a shared_ptr, a raw pointer or a weak_ptr to the same object and method counts as one entry,
 * so it is called once and can be removed through any of these forms. Listeners run oldest first.
 * Each dispatch walks the list as it stood when the dispatch began. The dispatcher sets the
 * event's target and currentTarget to itself. It also keeps dispatching after a listener destroys
 * it. Recorder writes "name:what" into a shared Log, so each test checks the calls and their order
 * by comparing logs.
 */
#include "platform/EventDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Holds the Log by reference, so the Log must outlive every Recorder. The name prefix shows which
// listener ran.
struct Recorder {
    explicit Recorder(Log& out, std::string id = "r") : log(out), name(std::move(id)) {}
    void onEvent(Event& e) { log.push_back(name + ":" + e.type()); }
    void onKey(KeyboardEvent& e) { log.push_back(name + ":key " + std::to_string(e.keyCode())); }
    Log& log;
    std::string name;
};

// Of the four registrations only a and b are distinct pairs, so one dispatch gives exactly two
// entries, in the order they were first added.
TEST(EventDispatcherTest, OldestFirstAndEachListenerOnce) {
    Log log;
    auto a = std::make_shared<Recorder>(log, "a"), b = std::make_shared<Recorder>(log, "b");
    EventDispatcher d;
    d.addEventListener<&Recorder::onEvent>("ping", a);
    d.addEventListener<&Recorder::onEvent>("ping", b.get());
    d.addEventListener<&Recorder::onEvent>("ping", a.get());                     // same (object, method)
    d.addEventListener<&Recorder::onEvent>("ping", std::weak_ptr<Recorder>(a));  // still the same
    Event ping("ping");
    d.dispatchEvent(ping);
    EXPECT_EQ(log, (Log{"a:ping", "b:ping"}));
}

TEST(EventDispatcherTest, ListenersAreKeptPerType) {
    Log log;
    auto a = std::make_shared<Recorder>(log, "a");
    EventDispatcher d;
    d.addEventListener<&Recorder::onEvent>("one", a);
    d.addEventListener<&Recorder::onEvent>("two", a);
    // After this removal "one" has no listener left, while the registration under "two" is
    // untouched.
    d.removeEventListener<&Recorder::onEvent>("one", a.get());  // a fresh key, one type only
    EXPECT_FALSE(d.hasEventListener("one"));
    EXPECT_TRUE(d.hasEventListener("two"));
    EXPECT_FALSE(d.hasEventListener("three"));
    Event one("one"), two("two");
    d.dispatchEvent(one);
    d.dispatchEvent(two);
    EXPECT_EQ(log, Log{"a:two"});
}

TEST(EventDispatcherTest, RemovalByEveryKindOfReference) {
    Log log;
    auto a = std::make_shared<Recorder>(log);
    // A closure is removed by passing the same closure object that was added.
    auto closure = makeClosure<Event&>([&](Event&) { log.push_back("closure"); });
    EventDispatcher d;
    d.addEventListener<&Recorder::onEvent>("x", a);
    d.addEventListener("x", closure);
    // A weak_ptr removes the entry that was added through the shared_ptr.
    d.removeEventListener<&Recorder::onEvent>("x", std::weak_ptr<Recorder>(a));
    d.removeEventListener("x", closure);
    EXPECT_FALSE(d.hasEventListener("x"));

    d.addEventListener<&Recorder::onEvent>("x", a.get());
    d.removeEventListener<&Recorder::onEvent>("x", a);
    EXPECT_FALSE(d.hasEventListener("x"));
    d.removeEventListener<&Recorder::onEvent>("x", a);  // absent: nothing happens
}

// The first listener removes "victim" and adds "late" during the dispatch. The running dispatch
// still calls victim and skips late; only the next dispatch sees the changed list.
TEST(EventDispatcherTest, DispatchWalksTheListenersAsTheyWereWhenItBegan) {
    Log log;
    EventDispatcher d;
    auto late = makeClosure<Event&>([&](Event&) { log.push_back("late"); });
    auto victim = makeClosure<Event&>([&](Event&) { log.push_back("victim"); });
    d.addEventListener("x", makeClosure<Event&>([&](Event&) {
                           log.push_back("first");
                           d.removeEventListener("x", victim);
                           d.addEventListener("x", late);
                       }));
    d.addEventListener("x", victim);
    Event x("x");
    d.dispatchEvent(x);
    EXPECT_EQ(log, (Log{"first", "victim"}));
    log.clear();
    d.dispatchEvent(x);
    EXPECT_EQ(log, (Log{"first", "late"}));
}

TEST(EventDispatcherTest, SetsTargetsAndHandsNarrowEventsToNarrowListeners) {
    Log log;
    auto r = std::make_shared<Recorder>(log);
    EventDispatcher d;
    EventDispatcher* seenTarget = nullptr;
    EventDispatcher* seenCurrent = nullptr;
    // All three are registered under one type. onKey is first, so "r:key 37" comes before
    // "r:keyDown".
    d.addEventListener<&Recorder::onKey>(KeyboardEvent::KEY_DOWN, r);
    d.addEventListener<&Recorder::onEvent>(KeyboardEvent::KEY_DOWN, r);
    d.addEventListener(KeyboardEvent::KEY_DOWN, EventSlot::fn([&](Event& e) {
                           seenTarget = e.target();
                           seenCurrent = e.currentTarget();
                       }));

    KeyboardEvent key(KeyboardEvent::KEY_DOWN, 37);
    d.dispatchEvent(key);
    EXPECT_EQ(log, (Log{"r:key 37", "r:keyDown"}));
    EXPECT_EQ(seenTarget, &d);
    EXPECT_EQ(seenCurrent, &d);

    // A plain event under the same name is not handed to the KeyboardEvent listener.
    log.clear();
    Event plain(KeyboardEvent::KEY_DOWN);
    d.dispatchEvent(plain);
    EXPECT_EQ(log, Log{"r:keyDown"});
}

// The first listener drops the only shared_ptr, so dispatch is started through a raw pointer. The
// second listener still runs, which shows the dispatch finishes its list after the dispatcher is
// gone.
TEST(EventDispatcherTest, AListenerMayDestroyTheDispatcher) {
    Log log;
    auto d = std::make_shared<EventDispatcher>();
    d->addEventListener("x", makeClosure<Event&>([&](Event&) {
                            log.push_back("drop");
                            d.reset();
                        }));
    d->addEventListener("x", makeClosure<Event&>([&](Event&) { log.push_back("after"); }));
    Event x("x");
    EventDispatcher* raw = d.get();
    raw->dispatchEvent(x);
    EXPECT_EQ(log, (Log{"drop", "after"}));
    EXPECT_EQ(d, nullptr);
}

}  // namespace
}  // namespace platform
