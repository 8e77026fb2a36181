/*
 * Drives one shared tick signal from an interchangeable source (renderer, frame event or timer)
 * and turns clock readings into elapsed seconds. One-shot delayed calls sit on that tick as
 * listeners that remove themselves. The signal, the current source and the last reading live in
 * one lazily made static. Sources only call fire. Switching sources stops the old one first, and
 * get_tick makes a default timer source when none was chosen.
 */
#include "utils/Updater.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/DisplayObject.h"
#include "platform/Event.h"
#include "platform/Timer.h"
#include "platform/TimerEvent.h"

namespace torvane::utils {
namespace {

struct State {
    platform::Signal<double> tick;
    std::unique_ptr<RecurringEventDispatcher> source;
    // Empty until the first tick (a clock reading of 0 is a real reading).
    std::optional<std::int64_t> lastTime;
};

// A function-local static is built on first use, so the order in which static objects start up
// across files does not matter.
State& state() {
    static State s;
    return s;
}

class RendererDispatcher final : public RecurringEventDispatcher {
public:
    explicit RendererDispatcher(platform::Renderer& renderer)
        : link_(renderer.onRender.connect(platform::Slot<>::fn([] { Updater::fire(); }))) {}
    void stop() override { link_.disconnect(); }

private:
    platform::Connection link_;
};

class FrameEventDispatcher final : public RecurringEventDispatcher {
public:
    // The node is held strongly, so it stays alive for as long as it drives the tick.
    explicit FrameEventDispatcher(std::shared_ptr<platform::DisplayObject> dispObj)
        : dispObj_(std::move(dispObj)) {
        dispObj_->addEventListener<&FrameEventDispatcher::onEnterFrame>(platform::Event::ENTER_FRAME, this);
    }
    void stop() override {
        dispObj_->removeEventListener<&FrameEventDispatcher::onEnterFrame>(platform::Event::ENTER_FRAME,
                                                                           this);
    }
    void onEnterFrame(platform::Event&) { Updater::fire(); }

private:
    std::shared_ptr<platform::DisplayObject> dispObj_;
};

class TimerEventDispatcher final : public RecurringEventDispatcher {
public:
    explicit TimerEventDispatcher(double delay) : timer_(std::make_shared<platform::Timer>(delay)) {
        timer_->addEventListener<&TimerEventDispatcher::onTimer>(platform::TimerEvent::TIMER, this);
        timer_->start();
    }
    // The listener stays on the stopped timer, which nothing starts again.
    void stop() override { timer_->stop(); }
    void onTimer(platform::Event&) { Updater::fire(); }

private:
    std::shared_ptr<platform::Timer> timer_;
};

}  // namespace

platform::Signal<double>& Updater::get_tick() {
    if (!state().source) state().source = std::make_unique<TimerEventDispatcher>(60);
    return state().tick;
}

void Updater::fire() {
    State& s = state();
    std::int64_t now = platform::getTimer();
    // The first tick after a reset carries 0 seconds. After that the millisecond difference
    // becomes seconds: readings 1000 and then 1016 give 0.016.
    double dt = s.lastTime ? static_cast<double>(now - *s.lastTime) / 1000 * timeScale : 0.0;
    s.tick.dispatch(dt);
    s.lastTime = now;
}

Updater::Listener Updater::wait(double time, std::function<void()> callback) {
    return waitFor(time, {}, false, std::move(callback));
}

Updater::Listener Updater::waitFor(double time, std::weak_ptr<const void> owner, bool owned,
                                   std::function<void()> callback) {
    struct Pending {
        double counter = 0;
        double time;
        std::function<void()> callback;
        std::weak_ptr<const void> owner;
        bool owned;
        // The closure's own address, set once the closure exists, so it can remove itself.
        // Capturing the owning pointer instead would form a cycle through pending.
        const platform::Closure<double>* self = nullptr;
    };
    auto pending = std::make_shared<Pending>(Pending{0, time, std::move(callback), std::move(owner), owned});
    auto listener = platform::makeClosure<double>([pending](double dt) {
        // When the owner is gone, an owned wait leaves the tick on its next tick without counting
        // or calling.
        if (pending->owned && pending->owner.expired()) {
            get_tick().remove(pending->self);
            return;
        }
        pending->counter += dt;
        // The negated test means a NaN time never fires. A time of 0.5 with 16 ms ticks fires on
        // about the 32nd tick (0.512 s).
        if (!(pending->counter >= pending->time)) return;
        // The listener is removed before the callback runs, so the callback may start a new wait
        // without this one firing again.
        get_tick().remove(pending->self);
        if (pending->callback) pending->callback();
    });
    pending->self = listener.get();
    get_tick().add(listener);
    return listener;
}

void Updater::cancel(const Listener& listener) {
    get_tick().remove(listener);
}

void Updater::stop() {
    if (state().source) {
        state().source->stop();
        // The source is dropped after it stops, so the next get_tick creates the 60 ms timer
        // again.
        state().source.reset();
    }
}

void Updater::reset() {
    // Only the listeners go; the source and the last reading stay.
    state().tick.removeAll();
}

// The old source stops before the new one subscribes, so two never fire at once.
void Updater::useRenderer(platform::Renderer& renderer) {
    stop();
    state().source = std::make_unique<RendererDispatcher>(renderer);
}

void Updater::useEnterFrame(const std::shared_ptr<platform::DisplayObject>& dispObj) {
    stop();
    state().source = std::make_unique<FrameEventDispatcher>(dispObj);
}

void Updater::useTimer(double delay) {
    stop();
    state().source = std::make_unique<TimerEventDispatcher>(delay);
}

RecurringEventDispatcher* Updater::source() {
    return state().source.get();
}

void Updater::resetForTests() {
    state().source.reset();
    state().tick.removeAll();
    state().lastTime.reset();
}

}  // namespace torvane::utils
