#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Signal.h"
#include "utils/RecurringEventDispatcher.h"

namespace platform {
class DisplayObject;
class Renderer;
}  // namespace platform

namespace torvane::utils {

// The program's one clock: a tick per rendered frame carrying the seconds since the previous
// tick, and one-shot delayed calls counted in tick seconds.
class Updater {
public:
    using Listener = platform::ClosurePtr<double>;

    // Makes a 60 ms timer source first when there is no source yet.
    static platform::Signal<double>& get_tick();

    static void fire();

    // Calls `callback` once, on the first tick at which at least `time` seconds of ticks have
    // been counted since the call. The returned listener can be given to `cancel`.
    static Listener wait(double time, std::function<void()> callback);
    // The same, bound to `owner` held weakly: once the owner is gone the call is skipped and the
    // wait ends. `f` is a member function of T or a callable taking T&.
    template <class T, class F>
    static Listener wait(double time, const std::weak_ptr<T>& owner, F f) {
        return waitFor(time, owner, true, [owner, f = std::move(f)] {
            if (auto o = owner.lock()) std::invoke(f, *o);
        });
    }
    template <class T, class F>
    static Listener wait(double time, const std::shared_ptr<T>& owner, F f) {
        return wait(time, std::weak_ptr<T>(owner), std::move(f));
    }
    static void cancel(const Listener& listener);

    static void stop();
    static void reset();

    // The renderer's render event drives the tick. The link ends with the renderer: stopping
    // after the renderer is gone is safe.
    static void useRenderer(platform::Renderer& renderer);
    static void useEnterFrame(const std::shared_ptr<platform::DisplayObject>& dispObj);
    static void useTimer(double delay);

    [[nodiscard]] static RecurringEventDispatcher* source();
    static constexpr double timeScale = 1;

    // Drops the source without stopping it, every listener and the last clock reading (tests).
    static void resetForTests();

private:
    static Listener waitFor(double time, std::weak_ptr<const void> owner, bool owned,
                            std::function<void()> callback);
};

}  // namespace torvane::utils
