#pragma once

#include <functional>
#include <memory>

#include "processes/Process.h"

namespace torvane::processes {

class Sequence;

// Feeds the linear ratio of elapsed time to duration, from 0 to 1, to a callback once per tick.
// There is no easing: the callback shapes the ratio itself. A running tween is held by the tick.
class Tweener : public Process {
public:
    using Callback = std::function<void(double)>;

    Tweener() = default;

    // Not started: nothing is called back and the tick does not hold it.
    static std::shared_ptr<Tweener> create(double time, Callback callback);
    // Created and started: the callback has already had 0.
    static std::shared_ptr<Tweener> run(double time, Callback callback);

    Tweener& start() override;
    Tweener& stop() override;
    Tweener& pause() override;
    Tweener& resume() override;

    virtual void forceUpdate();
    virtual void update(double dt);
    // The given process starts when this tween completes.
    virtual std::shared_ptr<Sequence> add(std::shared_ptr<Process> process);

    double passed = 0;
    double time = 0;
    Callback updateCallback;
    bool paused = false;

private:
    void callBack(double ratio) const {
        if (updateCallback) updateCallback(ratio);
    }
};

}  // namespace torvane::processes
