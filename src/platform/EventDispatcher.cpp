/*
 * Keeps one shared Signal per event type name, made on the first add for that name, and sends each
 * dispatched event to the signal matching its type. Adding a key that is already there and
 * removing one that is absent both do nothing, so listenersChanged runs only when a type's set of
 * listeners really changed.
 */
#include "platform/EventDispatcher.h"

namespace platform {

void EventDispatcher::addEventListener(std::string_view type, EventSlot slot) {
    // A slot with nothing to call is dropped before any signal is made for its type.
    if (!slot.call) return;
    auto it = listeners_.find(type);
    if (it == listeners_.end())
        it = listeners_
                 .emplace(std::string(type), std::make_shared<Signal<Event&>>(DispatchOrder::OldestFirst))
                 .first;
    // A key already present keeps the first listener, and no change is reported.
    if (it->second->has(slot.key)) return;
    it->second->add(std::move(slot));
    listenersChanged(type);
}

void EventDispatcher::removeEventListener(std::string_view type, const ListenerKey& key) {
    auto it = listeners_.find(type);
    if (it == listeners_.end() || !it->second->has(key)) return;
    it->second->remove(key);
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && it->second->size() > 0;
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    notifyListeners(event);
}

void EventDispatcher::notifyListeners(Event& event) {
    event.currentTarget_ = this;
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    // The local copy keeps the signal alive for the whole dispatch, even if a listener erases this
    // entry.
    std::shared_ptr<Signal<Event&>> signal = it->second;
    signal->dispatch(event);
}

}  // namespace platform
