/*
 * Defines what Signal promises. A listener is a member function paired with an object held
 * strongly, weakly or by raw pointer, or it is a closure handle. Listeners are identified by key,
 * so repeated adds are ignored and removal works through any pointer to the same object. Each
 * dispatch walks a snapshot taken when it starts, in newest-first or oldest-first order, and skips
 * weak listeners whose object has died. Connection tokens end their own subscription when
 * disconnected or destroyed, hold their object weakly, may outlive the signal, and never remove a
 * later subscription with the same key. Connections ends a group of tokens together.
 */
#include "platform/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Logs "name:value" into a shared log, so the order of calls can be compared.
struct Listener {
    Listener(Log& out, std::string id) : log(out), name(std::move(id)) {}
    void onValue(int v) { log.push_back(name + ":" + std::to_string(v)); }
    void other(int) { log.push_back(name + ":other"); }
    Log& log;
    std::string name;
};

TEST(SignalTest, NewestFirstByDefaultOldestFirstOnRequest) {
    for (auto [order, expected] : {std::pair{DispatchOrder::NewestFirst, Log{"c:1", "b:1", "a:1"}},
                                   std::pair{DispatchOrder::OldestFirst, Log{"a:1", "b:1", "c:1"}}}) {
        Log log;
        auto a = std::make_shared<Listener>(log, "a"), b = std::make_shared<Listener>(log, "b"),
             c = std::make_shared<Listener>(log, "c");
        Signal<int> s(order);
        s.add<&Listener::onValue>(a);
        s.add<&Listener::onValue>(b);
        s.add<&Listener::onValue>(c);
        s.dispatch(1);
        EXPECT_EQ(log, expected);
    }
}

// The key pairs the method with the object's address. Re-adding a listener, whether through the
// shared_ptr or the raw pointer, leaves it in its first place. other is the newest listener, so
// with newest-first order it is heard before b and then a.
TEST(SignalTest, AddingTwiceKeepsTheFirstPlace) {
    Log log;
    auto a = std::make_shared<Listener>(log, "a"), b = std::make_shared<Listener>(log, "b");
    Signal<int> s;
    s.add<&Listener::onValue>(a);
    s.add<&Listener::onValue>(b);
    s.add<&Listener::onValue>(a);        // shared_ptr again
    s.add<&Listener::onValue>(a.get());  // raw pointer to the same object
    s.add<&Listener::other>(a);          // another method of it is another listener
    EXPECT_EQ(s.size(), 3u);
    s.dispatch(2);
    EXPECT_EQ(log, (Log{"a:other", "b:2", "a:2"}));
}

TEST(SignalTest, RemovalThroughAFreshKey) {
    Log log;
    auto a = std::make_shared<Listener>(log, "a");
    Signal<int> s;
    s.add<&Listener::onValue>(a);
    s.add<&Listener::other>(a);
    // Removal works through a const raw pointer that the signal never saw. Only the method and the
    // object's address matter, not the kind of pointer.
    s.remove<&Listener::onValue>(static_cast<const Listener*>(a.get()));
    s.dispatch(3);
    EXPECT_EQ(log, Log{"a:other"});
    s.remove<&Listener::other>(a);
    // Removing a key that is not present does nothing.
    s.remove<&Listener::other>(a);  // absent: nothing happens
    EXPECT_EQ(s.size(), 0u);
}

struct Base {
    virtual ~Base() = default;
    virtual void hook(int) { calls.push_back("base"); }
    std::vector<std::string> calls;
};
struct Mixin {
    virtual ~Mixin() = default;
    virtual void mix(int) {}
};
// Mixin comes first among the bases, so the Base subobject does not start at the object's own
// address.
struct Derived : Mixin, Base {
    void hook(int) override { calls.push_back("derived"); }
};

TEST(SignalTest, BaseDeclaredMethodIsOneListenerWhateverThePointer) {
    auto d = std::make_shared<Derived>();
    Base* asBase = d.get();  // not the object's first address: Base is the second base
    ASSERT_NE(static_cast<void*>(asBase), static_cast<void*>(d.get()));

    Signal<int> s;
    // The shared_ptr to Derived and the Base pointer give the same key, so the second add is a
    // duplicate. Removal succeeds through either pointer.
    s.add<&Base::hook>(d);
    s.add<&Base::hook>(asBase);
    EXPECT_EQ(s.size(), 1u);
    s.dispatch(0);
    EXPECT_EQ(d->calls, std::vector<std::string>{"derived"});  // still a virtual call

    s.remove<&Base::hook>(asBase);
    EXPECT_EQ(s.size(), 0u);
    s.add<&Base::hook>(asBase);
    s.remove<&Base::hook>(d.get());
    EXPECT_EQ(s.size(), 0u);
}

TEST(SignalTest, ClosuresAreIdentifiedByTheirHandle) {
    int calls = 0;
    auto count = [&calls](int) { ++calls; };
    // Each makeClosure call makes its own handle. Two handles around the same lambda are two
    // listeners, while adding one handle twice counts once.
    auto first = makeClosure<int>(count);
    auto twin = makeClosure<int>(count);
    Signal<int> s;
    s.add(first);
    s.add(first);
    s.add(twin);
    EXPECT_EQ(s.size(), 2u);
    s.dispatch(0);
    EXPECT_EQ(calls, 2);
    s.remove(first);
    s.dispatch(0);
    EXPECT_EQ(calls, 3);
    // The handle's key() removes a listener just as the handle itself does.
    s.remove(twin->key());
    EXPECT_EQ(s.size(), 0u);
}

// victim is added first, so newest-first order calls the adding closure before victim. On the next
// dispatch the newly added late listener is newest and is heard first.
TEST(SignalTest, DispatchWalksTheListAsItWasWhenItBegan) {
    Log log;
    Signal<int> s;
    auto late = makeClosure<int>([&](int v) { log.push_back("late:" + std::to_string(v)); });
    auto victim = makeClosure<int>([&](int v) { log.push_back("victim:" + std::to_string(v)); });
    s.add(victim);
    s.add(makeClosure<int>([&](int v) {
        log.push_back("first:" + std::to_string(v));
        s.remove(victim);  // already in this dispatch's list: still called
        s.add(late);       // not in it: first heard on the next dispatch
    }));
    s.dispatch(1);
    EXPECT_EQ(log, (Log{"first:1", "victim:1"}));
    log.clear();
    s.dispatch(2);
    EXPECT_EQ(log, (Log{"late:2", "first:2"}));
}

// The nested dispatch snapshots a list that already includes inner, so the order is outer:1,
// inner:2, outer:2. The outer dispatch's own snapshot never had inner, so nothing follows.
TEST(SignalTest, NestedDispatchTakesItsOwnSnapshot) {
    Log log;
    Signal<int> s;
    auto inner = makeClosure<int>([&](int v) { log.push_back("inner:" + std::to_string(v)); });
    s.add(makeClosure<int>([&](int v) {
        log.push_back("outer:" + std::to_string(v));
        if (v == 1) {
            s.add(inner);
            s.dispatch(2);
        }
    }));
    s.dispatch(1);
    EXPECT_EQ(log, (Log{"outer:1", "inner:2", "outer:2"}));
}

// The clearing closure is newest and runs first, but the older closure is still called from the
// snapshot. This gives 2 calls, and none on the next dispatch.
TEST(SignalTest, RemoveAllDuringDispatchStillFinishesIt) {
    int calls = 0;
    Signal<> s;
    s.add(makeClosure<>([&] { ++calls; }));
    s.add(makeClosure<>([&] {
        ++calls;
        s.removeAll();
    }));
    s.dispatch();
    EXPECT_EQ(calls, 2);
    s.dispatch();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.size(), 0u);
}

// Adding through a shared_ptr keeps the object alive after every outside reference is reset, while
// adding through a weak_ptr does not.
TEST(SignalTest, StrongListenerKeepsItsObjectWeakDoesNot) {
    Log log;
    Signal<int> s;
    auto strong = std::make_shared<Listener>(log, "strong");
    auto weak = std::make_shared<Listener>(log, "weak");
    std::weak_ptr<Listener> strongWatch = strong, weakWatch = weak;
    s.add<&Listener::onValue>(strong);
    s.add<&Listener::onValue>(std::weak_ptr<Listener>(weak));
    strong.reset();
    weak.reset();
    EXPECT_FALSE(strongWatch.expired());
    EXPECT_TRUE(weakWatch.expired());
    s.dispatch(5);  // the dead weak listener is skipped
    EXPECT_EQ(log, Log{"strong:5"});
    // The temporary from lock() dies at the end of the statement. That leaves the signal's
    // reference as the last one, and removal releases it.
    s.remove<&Listener::onValue>(strongWatch.lock().get());
    EXPECT_TRUE(strongWatch.expired());
}

// A weakly held object that died without unsubscribing must not block a new object that happens to
// get the same address from subscribing the same method.
TEST(SignalTest, DeadWeakListenerDoesNotShadowANewObjectAtTheSameAddress) {
    Log log;
    Signal<int> s;
    // Placement new into one buffer forces the second Listener onto the first one's address. The
    // deleter only runs the destructor.
    alignas(Listener) unsigned char storage[sizeof(Listener)];
    auto destroyOnly = [](Listener* p) { p->~Listener(); };

    std::shared_ptr<Listener> first(new (storage) Listener(log, "first"), destroyOnly);
    s.add<&Listener::onValue>(std::weak_ptr<Listener>(first));
    first.reset();

    std::shared_ptr<Listener> second(new (storage) Listener(log, "second"), destroyOnly);
    s.add<&Listener::onValue>(std::weak_ptr<Listener>(second));
    s.dispatch(7);
    EXPECT_EQ(log, Log{"second:7"});
    // methodKey builds the key outside any signal, so has() can be asked about it.
    EXPECT_TRUE(s.has(methodKey<&Listener::onValue>(second.get())));
}

TEST(SignalTest, AnExceptionFromAListenerPropagates) {
    Signal<> s;
    s.add(makeClosure<>([] { throw std::runtime_error("boom"); }));
    // dispatch does not catch what a listener throws.
    EXPECT_THROW(s.dispatch(), std::runtime_error);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

struct Counter {
    int calls = 0;
    void onValue(int) { ++calls; }
};

TEST(ConnectionTest, DroppingTheTokenRemovesTheListener) {
    Signal<int> s;
    auto c = std::make_shared<Counter>();
    {
        // The token removes the listener when it is destroyed at the end of the scope, so only the
        // first dispatch reaches c.
        Connection token = s.connect<&Counter::onValue>(c);
        s.dispatch(1);
        EXPECT_TRUE(token.connected());
    }
    s.dispatch(2);
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(s.size(), 0u);

    // Moving the token moves the subscription; disconnect ends it early.
    Connection moved;
    {
        Connection first = s.connect<&Counter::onValue>(c);
        // The subscription now belongs to moved, so destroying the moved-from first removes
        // nothing.
        moved = std::move(first);
    }
    s.dispatch(3);
    EXPECT_EQ(c->calls, 2);
    moved.disconnect();
    s.dispatch(4);
    EXPECT_EQ(c->calls, 2);
    EXPECT_FALSE(moved.connected());
}

TEST(ConnectionTest, ConnectHoldsItsObjectWeakly) {
    Signal<int> s;
    std::weak_ptr<Counter> weak;
    Connection token;
    {
        auto c = std::make_shared<Counter>();
        weak = c;
        // Unlike add with a shared_ptr, connect keeps no strong reference, so c dies at the end of
        // the scope.
        token = s.connect<&Counter::onValue>(c);
    }
    EXPECT_TRUE(weak.expired()) << "a subscription must not keep its listener alive";
    s.dispatch(1);  // nothing to call, nothing freed twice
    // live() reports no listener whose object is still alive.
    EXPECT_EQ(s.live(), 0u);
}

TEST(ConnectionTest, BoundClosureIsSkippedOnceItsOwnerIsGone) {
    Signal<int> s;
    std::vector<int> seen;
    auto owner = std::make_shared<Counter>();
    // This form passes the owner object to the closure as its first argument, and it is skipped
    // once the owner has died.
    Connection token = s.connect(owner, [&seen](Counter& c, int v) {
        ++c.calls;
        seen.push_back(v);
    });
    s.dispatch(7);
    owner.reset();
    s.dispatch(8);
    EXPECT_EQ(seen, std::vector<int>({7}));
}

TEST(ConnectionTest, TokenMayOutliveItsSignal) {
    auto c = std::make_shared<Counter>();
    Connection token;
    {
        Signal<int> s;
        token = s.connect<&Counter::onValue>(c);
    }
    // After the signal is gone the token reports that it is not connected, and disconnect is a
    // no-op.
    EXPECT_FALSE(token.connected());
    token.disconnect();  // the signal is gone: nothing to do, nothing touched
}

TEST(ConnectionTest, DuplicateConnectLeavesTheFirstSubscriptionAlone) {
    Signal<int> s;
    auto c = std::make_shared<Counter>();
    Connection first = s.connect<&Counter::onValue>(c);
    {
        // A duplicate connect yields a token that is not connected, and dropping it leaves the
        // original listener in place.
        Connection second = s.connect<&Counter::onValue>(c);
        EXPECT_FALSE(second.connected());
    }
    s.dispatch(1);
    EXPECT_EQ(c->calls, 1) << "dropping the empty token must not remove the first listener";
}

TEST(ConnectionTest, StaleTokenDoesNotRemoveALaterListenerWithTheSameKey) {
    Signal<int> s;
    auto c = std::make_shared<Counter>();
    Connection token = s.connect<&Counter::onValue>(c);
    s.remove<&Counter::onValue>(c);
    // Re-adding creates a new subscription under the same key. The old token is tied to its own
    // subscription and leaves this one alone.
    s.add<&Counter::onValue>(c);
    token.disconnect();
    s.dispatch(1);
    EXPECT_EQ(c->calls, 1);
}

TEST(ConnectionTest, ConnectionsEndTogether) {
    Signal<int> a, b;
    auto c = std::make_shared<Counter>();
    {
        // += collects tokens from different signals. Destroying the group disconnects them all, so
        // the total stays at 1 + 10 = 11.
        Connections all;
        all += a.connect<&Counter::onValue>(c);
        all += b.connect(c, [](Counter& counter, int) { counter.calls += 10; });
        a.dispatch(0);
        b.dispatch(0);
    }
    a.dispatch(0);
    b.dispatch(0);
    EXPECT_EQ(c->calls, 11);
    EXPECT_EQ(a.size() + b.size(), 0u);
}

}  // namespace
}  // namespace platform
