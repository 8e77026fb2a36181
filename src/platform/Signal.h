#pragma once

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

    void add(Slot<Args...> slot) {
        if (has(slot.key)) return;
        auto next = std::make_shared<List>();
        for (const auto& s : *list_)
            if (!s->dead()) next->push_back(s);
        next->push_back(std::make_shared<const Slot<Args...>>(std::move(slot)));
        list_ = std::move(next);
    }
    void add(const ClosurePtr<Args...>& closure) { add(Slot<Args...>::of(closure)); }
    template <auto M, class P>
    void add(P&& object) {
        add(Slot<Args...>::template method<M>(std::forward<P>(object)));
    }

    void remove(const ListenerKey& key) {
        for (std::size_t i = 0; i < list_->size(); ++i) {
            if ((*list_)[i]->key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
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

    void removeAll() { list_ = std::make_shared<List>(); }

    [[nodiscard]] bool has(const ListenerKey& key) const {
        for (const auto& s : *list_)
            if (s->key == key && !s->dead()) return true;
        return false;
    }
    [[nodiscard]] std::size_t size() const { return list_->size(); }

    void dispatch(Args... args) const {
        // Holding the list keeps it, and every listener's object, alive through the walk.
        std::shared_ptr<const List> snapshot = list_;
        if (order_ == DispatchOrder::NewestFirst) {
            for (auto it = snapshot->rbegin(); it != snapshot->rend(); ++it)
                (*it)->call(args...);
        } else {
            for (const auto& s : *snapshot)
                s->call(args...);
        }
    }

private:
    using List = std::vector<std::shared_ptr<const Slot<Args...>>>;
    std::shared_ptr<const List> list_ = std::make_shared<List>();
    DispatchOrder order_;
};

}  // namespace platform
