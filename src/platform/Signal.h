#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Who a listener is. A bound method is (object, method); a closure is its own handle.
// Adding the same listener twice keeps the first; removing works through a freshly formed key.
struct ListenerKey {
    const void* object = nullptr;
    const void* method = nullptr;
    bool operator==(const ListenerKey&) const = default;
};

namespace detail {
template <auto M>
struct MethodTag {
    static inline const char id = 0;
};

template <class T>
const void* objectAddress(const T* p) {
    // The most-derived address, so a base and a derived pointer to one object agree.
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(p);
    } else {
        return static_cast<const void*>(p);
    }
}
}  // namespace detail

template <auto M, class T>
ListenerKey methodKey(const T* object) {
    return {detail::objectAddress(object), &detail::MethodTag<M>::id};
}

// A closure listener: made once, kept by whoever wants to remove it later.
template <class... Args>
class Closure {
public:
    explicit Closure(std::function<void(Args...)> fn) : fn_(std::move(fn)) {}
    void operator()(Args... args) const {
        if (fn_) fn_(args...);
    }
    [[nodiscard]] ListenerKey key() const { return {this, nullptr}; }

private:
    std::function<void(Args...)> fn_;
};

template <class... Args>
using ClosurePtr = std::shared_ptr<Closure<Args...>>;

template <class... Args, class F>
ClosurePtr<Args...> makeClosure(F&& fn) {
    return std::make_shared<Closure<Args...>>(std::function<void(Args...)>(std::forward<F>(fn)));
}

// One listener: its identity and how to call it. How the call holds the object decides ownership:
// a shared_ptr keeps the object alive while subscribed, a weak_ptr does not, a raw pointer is the
// caller's promise to remove the listener before the object goes away.
template <class... Args>
struct Slot {
    ListenerKey key;
    std::function<void(Args...)> call;
    // Set for a weakly held object. Once it is gone the slot is dead, and its key (an address that
    // a new object may get) is free again.
    std::weak_ptr<const void> weakObject = {};
    bool holdsWeakly = false;

    [[nodiscard]] bool dead() const { return holdsWeakly && weakObject.expired(); }

    template <auto M, class T>
    static Slot method(std::shared_ptr<T> object) {
        ListenerKey k = methodKey<M>(object.get());
        return {k, [o = std::move(object)](Args... args) { ((*o).*M)(args...); }};
    }
    template <auto M, class T>
    static Slot method(std::weak_ptr<T> object) {
        auto locked = object.lock();
        ListenerKey k = methodKey<M>(locked.get());
        std::weak_ptr<const void> watched = object;
        return {k,
                [o = std::move(object)](Args... args) {
                    if (auto p = o.lock()) ((*p).*M)(args...);
                },
                std::move(watched), true};
    }
    template <auto M, class T>
    static Slot method(T* object) {
        return {methodKey<M>(object), [object](Args... args) { (object->*M)(args...); }};
    }
    static Slot of(ClosurePtr<Args...> closure) {
        ListenerKey k = closure->key();
        return {k, [c = std::move(closure)](Args... args) { (*c)(args...); }};
    }
    // A one-off closure with an identity of its own (it can never be removed by key later
    // unless the caller keeps the returned slot's key).
    template <class F>
    static Slot fn(F&& f) {
        return of(makeClosure<Args...>(std::forward<F>(f)));
    }
    // A closure bound to an owner held weakly: `f` is a member function of T or a callable taking
    // (T&, args...). Once the owner is gone the slot is dead and never calls.
    template <class T, class F>
    static Slot bound(const std::weak_ptr<T>& owner, F f) {
        Slot s = fn([o = owner, f = std::move(f)](Args... args) {
            if (auto p = o.lock()) std::invoke(f, *p, args...);
        });
        s.weakObject = owner;
        s.holdsWeakly = true;
        return s;
    }
};

// A subscription that ends when the token is dropped (or `disconnect` is called). It refers to
// its signal weakly, so it may outlive the signal.
class Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept
        : core_(std::move(other.core_)), slot_(std::move(other.slot_)), remove_(other.remove_) {
        other.remove_ = nullptr;
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            core_ = std::move(other.core_);
            slot_ = std::move(other.slot_);
            remove_ = other.remove_;
            other.remove_ = nullptr;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        auto core = core_.lock();
        auto slot = slot_.lock();
        if (core && slot && remove_) remove_(core.get(), slot.get());
        core_.reset();
        slot_.reset();
        remove_ = nullptr;
    }
    // The signal still exists and still holds this listener.
    [[nodiscard]] bool connected() const { return !core_.expired() && !slot_.expired(); }

private:
    template <class...>
    friend class Signal;
    using Remove = void (*)(void* core, const void* slot);
    Connection(std::weak_ptr<void> core, std::weak_ptr<const void> slot, Remove remove)
        : core_(std::move(core)), slot_(std::move(slot)), remove_(remove) {}

    std::weak_ptr<void> core_;
    std::weak_ptr<const void> slot_;
    Remove remove_ = nullptr;
};

// Tokens an object keeps for its subscriptions; they all end with it.
class Connections {
public:
    Connections& operator+=(Connection c) {
        list_.push_back(std::move(c));
        return *this;
    }
    void clear() { list_.clear(); }
    [[nodiscard]] std::size_t size() const { return list_.size(); }

private:
    std::vector<Connection> list_;
};

enum class DispatchOrder { NewestFirst, OldestFirst };

// A typed signal. Dispatch walks the list as it was when the dispatch began: listeners added or
// removed meanwhile count from the next dispatch (a listener removed meanwhile is still called).
template <class... Args>
class Signal {
public:
    explicit Signal(DispatchOrder order = DispatchOrder::NewestFirst) : order_(order) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void add(Slot<Args...> slot) { insert(std::move(slot)); }
    void add(const ClosurePtr<Args...>& closure) { add(Slot<Args...>::of(closure)); }
    template <auto M, class P>
    void add(P&& object) {
        add(Slot<Args...>::template method<M>(std::forward<P>(object)));
    }

    // Subscriptions that end with their token. Objects are always held weakly, so a listener
    // never keeps its object alive. A listener already present is not added again, and the
    // token then holds nothing.
    [[nodiscard]] Connection connect(Slot<Args...> slot) { return tokenFor(insert(std::move(slot))); }
    template <auto M, class T>
    [[nodiscard]] Connection connect(const std::weak_ptr<T>& object) {
        return connect(Slot<Args...>::template method<M>(object));
    }
    template <auto M, class T>
    [[nodiscard]] Connection connect(const std::shared_ptr<T>& object) {
        return connect<M>(std::weak_ptr<T>(object));
    }
    template <class T, class F>
    [[nodiscard]] Connection connect(const std::weak_ptr<T>& owner, F f) {
        return connect(Slot<Args...>::bound(owner, std::move(f)));
    }
    template <class T, class F>
    [[nodiscard]] Connection connect(const std::shared_ptr<T>& owner, F f) {
        return connect(std::weak_ptr<T>(owner), std::move(f));
    }

    void remove(const ListenerKey& key) {
        const List& list = *core_->list;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->key == key) {
                erase(i);
                return;
            }
        }
    }
    void remove(const ClosurePtr<Args...>& closure) {
        if (closure) remove(closure->key());
    }
    void remove(const Closure<Args...>* closure) {
        if (closure) remove(closure->key());
    }
    template <auto M, class T>
    void remove(const T* object) {
        remove(methodKey<M>(object));
    }
    template <auto M, class T>
    void remove(const std::shared_ptr<T>& object) {
        remove(methodKey<M>(object.get()));
    }

    void removeAll() { core_->list = std::make_shared<List>(); }

    [[nodiscard]] bool has(const ListenerKey& key) const {
        for (const auto& s : *core_->list)
            if (s->key == key && !s->dead()) return true;
        return false;
    }
    // Listeners held, including weakly held ones whose object is gone but not yet dropped.
    [[nodiscard]] std::size_t size() const { return core_->list->size(); }
    // Listeners that can still be called.
    [[nodiscard]] std::size_t live() const {
        const List& list = *core_->list;
        return static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const auto& s) { return !s->dead(); }));
    }

    void dispatch(Args... args) const {
        // Holding the list keeps it, and every listener's object, alive through the walk.
        std::shared_ptr<const List> snapshot = core_->list;
        if (order_ == DispatchOrder::NewestFirst) {
            for (auto it = snapshot->rbegin(); it != snapshot->rend(); ++it)
                (*it)->call(args...);
        } else {
            for (const auto& s : *snapshot)
                s->call(args...);
        }
    }

private:
    using SlotPtr = std::shared_ptr<const Slot<Args...>>;
    using List = std::vector<SlotPtr>;
    // Shared so that a connection can tell whether the signal still exists.
    struct Core {
        std::shared_ptr<const List> list = std::make_shared<List>();
    };

    // The slot now in the list, or null when its listener was there already. Dead slots are
    // dropped on the way.
    SlotPtr insert(Slot<Args...> slot) {
        if (has(slot.key)) return nullptr;
        auto next = std::make_shared<List>();
        for (const auto& s : *core_->list)
            if (!s->dead()) next->push_back(s);
        auto added = std::make_shared<const Slot<Args...>>(std::move(slot));
        next->push_back(added);
        core_->list = std::move(next);
        return added;
    }
    void erase(std::size_t i) {
        auto next = std::make_shared<List>(*core_->list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        core_->list = std::move(next);
    }
    Connection tokenFor(const SlotPtr& slot) {
        if (!slot) return {};
        return Connection(std::weak_ptr<void>(core_), std::weak_ptr<const void>(slot),
                          [](void* core, const void* target) {
                              auto* c = static_cast<Core*>(core);
                              const List& list = *c->list;
                              for (std::size_t i = 0; i < list.size(); ++i) {
                                  if (list[i].get() == target) {
                                      auto next = std::make_shared<List>(list);
                                      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                                      c->list = std::move(next);
                                      return;
                                  }
                              }
                          });
    }

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
    DispatchOrder order_;
};

}  // namespace platform
