#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Event.h"
#include "platform/Signal.h"

namespace platform {

using EventSlot = Slot<Event&>;
using EventClosure = ClosurePtr<Event&>;

namespace detail {
template <class>
struct ListenerParam;
template <class C, class R, class A>
struct ListenerParam<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};

// Calls a listener method whose parameter may be a narrower event type (KeyboardEvent&, ...).
// An event of another kind under the same type name is not handed to it.
template <auto M, class T>
void callListener(T& object, Event& event) {
    using E = typename ListenerParam<decltype(M)>::type;
    static_assert(std::is_base_of_v<Event, E>,
                  "an event listener method takes an Event (or a subclass) by reference");
    if constexpr (std::is_same_v<E, Event>) {
        (object.*M)(event);
    } else if (auto* narrowed = dynamic_cast<E*>(&event)) {
        (object.*M)(*narrowed);
    }
}
}  // namespace detail

// Listeners by event type. Same identity rules as Signal (adding a listener twice keeps the first,
// removing works through a freshly formed key); each dispatch walks the listeners as they were when
// it began, oldest first.
//
// How a method listener holds its object decides ownership, as with Signal: a shared_ptr keeps the
// object alive while subscribed, a weak_ptr does not, a raw pointer is the caller's promise to remove
// the listener first. A listener on the object's own events should not hold it strongly (a cycle).
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListener(std::string_view type, EventSlot slot);
    void addEventListener(std::string_view type, const EventClosure& closure) {
        if (closure) addEventListener(type, EventSlot::of(closure));
    }
    // `d.addEventListener<&Scene::onKeyDown>(KeyboardEvent::KEY_DOWN, scene)` with a shared_ptr,
    // weak_ptr or raw pointer to the object.
    template <auto M, class P>
    void addEventListener(std::string_view type, P&& object) {
        addEventListener(type, methodSlot<M>(std::forward<P>(object)));
    }

    void removeEventListener(std::string_view type, const ListenerKey& key);
    void removeEventListener(std::string_view type, const EventClosure& closure) {
        if (closure) removeEventListener(type, closure->key());
    }
    template <auto M, class T>
    void removeEventListener(std::string_view type, const T* object) {
        removeEventListener(type, methodKey<M>(object));
    }
    template <auto M, class T>
    void removeEventListener(std::string_view type, const std::shared_ptr<T>& object) {
        removeEventListener(type, methodKey<M>(object.get()));
    }
    template <auto M, class T>
    void removeEventListener(std::string_view type, const std::weak_ptr<T>& object) {
        removeEventListener(type, methodKey<M>(object.lock().get()));
    }

    [[nodiscard]] bool hasEventListener(std::string_view type) const;

    // Sets the event's target to this object and runs the listeners. Display objects also pass a
    // bubbling event up through their ancestors.
    virtual void dispatchEvent(Event& event);

protected:
    // Runs this object's own listeners for the event, with `currentTarget` = this.
    void notifyListeners(Event& event);
    static void setTarget(Event& event, EventDispatcher* target) { event.target_ = target; }
    // Called after a listener of `type` was added or removed.
    virtual void listenersChanged(std::string_view /*type*/) {}

private:
    template <auto M, class T>
    static EventSlot methodSlot(std::shared_ptr<T> object) {
        ListenerKey key = methodKey<M>(object.get());
        return {key, [o = std::move(object)](Event& e) { detail::callListener<M>(*o, e); }};
    }
    template <auto M, class T>
    static EventSlot methodSlot(std::weak_ptr<T> object) {
        ListenerKey key = methodKey<M>(object.lock().get());
        std::weak_ptr<const void> watched = object;
        return {key,
                [o = std::move(object)](Event& e) {
                    if (auto p = o.lock()) detail::callListener<M>(*p, e);
                },
                std::move(watched), true};
    }
    template <auto M, class T>
    static EventSlot methodSlot(T* object) {
        return {methodKey<M>(object), [object](Event& e) { detail::callListener<M>(*object, e); }};
    }

    // Each type's signal is shared so that a dispatch keeps it alive even if a listener destroys
    // this dispatcher.
    std::map<std::string, std::shared_ptr<Signal<Event&>>, std::less<>> listeners_;
};

}  // namespace platform
