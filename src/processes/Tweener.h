#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "processes/Process.h"

namespace torvane::processes {

class Sequence;

// Feeds the linear ratio of elapsed time to duration, from 0 to 1, to a callback once per tick.
// There is no easing: the callback shapes the ratio itself. A running tween is held by the tick.
//
// A tween lives only in a shared_ptr (made by `create` or `run`), since the tick holds it. Its
// callback is best bound to an owner held weakly: once the owner is gone the callback is skipped
// and the tween ends, so a tween never outlives what it animates.
class Tweener : public Process {
    struct Token {
        explicit Token() = default;
    };

public:
    using Callback = std::function<void(double)>;

    explicit Tweener(Token) {}

    // Not started: nothing is called back and the tick does not hold it.
    static std::shared_ptr<Tweener> create(double time, Callback callback);
    // Created and started: the callback has already had 0.
    static std::shared_ptr<Tweener> run(double time, Callback callback);

    // Bound to `owner`, held weakly. `step` is a member function of T taking the ratio, or a
    // callable taking (T&, ratio).
    template <class T, class F>
    static std::shared_ptr<Tweener> create(double time, const std::weak_ptr<T>& owner, F step) {
        auto tween = create(time, [owner, step = std::move(step)](double ratio) {
            if (auto o = owner.lock()) std::invoke(step, *o, ratio);
        });
        tween->owner_ = owner;
        tween->owned_ = true;
        return tween;
    }
    template <class T, class F>
    static std::shared_ptr<Tweener> create(double time, const std::shared_ptr<T>& owner, F step) {
        return create(time, std::weak_ptr<T>(owner), std::move(step));
    }
    template <class T, class F>
    static std::shared_ptr<Tweener> run(double time, const std::weak_ptr<T>& owner, F step) {
        auto tween = create(time, owner, std::move(step));
        tween->start();
        return tween;
    }
    template <class T, class F>
    static std::shared_ptr<Tweener> run(double time, const std::shared_ptr<T>& owner, F step) {
        return run(time, std::weak_ptr<T>(owner), std::move(step));
    }

    Tweener& start() override;
    Tweener& stop() override;
    Tweener& pause() override;
    Tweener& resume() override;

    virtual void forceUpdate();
    virtual void update(double dt);
    // The given process starts when this tween completes.
    virtual std::shared_ptr<Sequence> add(std::shared_ptr<Process> process);

    // Whether the tween was bound to an owner that is gone.
    [[nodiscard]] bool orphaned() const { return owned_ && owner_.expired(); }

    double passed = 0;
    double time = 0;
    Callback updateCallback;
    bool paused = false;

private:
    void callBack(double ratio) const {
        if (updateCallback) updateCallback(ratio);
    }

    std::weak_ptr<const void> owner_;
    bool owned_ = false;
};

}  // namespace torvane::processes
