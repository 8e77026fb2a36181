/*
 * Drives a tween from the update tick. Start resets the tween, sends 0 and resumes. Resume
 * registers update with the tick, and pause and stop remove it. Each update adds the elapsed time
 * and sends the ratio; at the duration it sends 1, stops and dispatches completion.
 */
#include "processes/Tweener.h"

#include <algorithm>
#include <cmath>

#include "processes/Sequence.h"
#include "utils/Updater.h"

namespace torvane::processes {

using utils::Updater;

std::shared_ptr<Tweener> Tweener::create(double time, Callback callback) {
    auto tween = std::make_shared<Tweener>(Token{});
    tween->time = time;
    tween->updateCallback = std::move(callback);
    return tween;
}

std::shared_ptr<Tweener> Tweener::run(double time, Callback callback) {
    auto tween = create(time, std::move(callback));
    tween->start();
    return tween;
}

Tweener& Tweener::start() {
    passed = 0;
    paused = false;
    callBack(0);
    resume();
    return *this;
}

Tweener& Tweener::resume() {
    // The tick holds a strong pointer to the tween, which keeps a running tween alive.
    Updater::get_tick().add<&Tweener::update>(std::static_pointer_cast<Tweener>(shared_from_this()));
    paused = false;
    return *this;
}

Tweener& Tweener::pause() {
    Updater::get_tick().remove<&Tweener::update>(this);
    paused = true;
    return *this;
}

Tweener& Tweener::stop() {
    return pause();
}

void Tweener::update(double dt) {
    if (paused) return;
    // When the owner is gone, the tween stops without dispatching completion.
    if (orphaned()) {
        stop();
        return;
    }
    passed += dt;
    if (passed < time) {
        // With time 2 and 0.5 passed, the callback gets 0.25.
        callBack(passed / time);
    } else {
        // Exactly 1 is sent even when the last tick overshoots the duration.
        callBack(1);
        stop();
        complete.dispatch();
    }
}

void Tweener::forceUpdate() {
    double ratio = passed / time;
    // A zero time gives NaN for 0/0, which is sent as is, or infinity, which is clamped to 1.
    callBack(std::isnan(ratio) ? ratio : std::min(ratio, 1.0));
}

std::shared_ptr<Sequence> Tweener::add(std::shared_ptr<Process> process) {
    // The sequence waits for this tween without starting it, and starts the given process when the
    // tween completes.
    auto sequence = Sequence::create(shared_from_this());
    sequence->add(std::move(process));
    return sequence;
}

}  // namespace torvane::processes
