#pragma once

#include <memory>

#include "platform/Application.h"
#include "support/ScopedClock.h"
#include "support/ScopedUpdater.h"
#include "utils/Updater.h"

namespace testing_support {

// A frame tick driven by hand for one scope: a manual clock at 1000 ms and a renderer whose render
// event `tick` raises. The first (zero-second) tick has happened once the guard is made; at the
// end the tick is stopped and emptied and the default clock is back.
class ScopedTick {
public:
    ScopedTick() {
        torvane::utils::Updater::useRenderer(renderer_);
        renderer_.onRender.dispatch();
    }
    ScopedTick(const ScopedTick&) = delete;
    ScopedTick& operator=(const ScopedTick&) = delete;

    // One frame `seconds` after the previous one (whole milliseconds).
    void tick(double seconds) {
        clock_.advance(seconds);
        renderer_.onRender.dispatch();
    }
    // Moves the clock on without a frame.
    void advance(double seconds) { clock_.advance(seconds); }

    [[nodiscard]] const std::shared_ptr<platform::ManualClock>& clock() const { return clock_.get(); }
    platform::Renderer& renderer() { return renderer_; }

private:
    ScopedClock clock_;
    platform::Renderer renderer_;
    ScopedUpdater updater_;  // ends first: the tick stops before its renderer goes
};

}  // namespace testing_support
