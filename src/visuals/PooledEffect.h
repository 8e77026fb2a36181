#pragma once

#include <memory>

#include "platform/Container.h"
#include "processes/Tweener.h"
#include "utils/ObjectPool.h"

namespace torvane::vael::visuals {

// The life of a short effect (a swirl, a particle): taken from its class's pool, started with
// one tween, and at the tween's end taken off its parent and given back to the pool.
//
// Unlike other tweens, the effect's tween holds the effect strongly, on purpose: nothing else
// may hold it while it plays, and it must finish (and return to its pool) even when the node it
// was placed on is gone. This is the only place that does so.
//
// `Base` is the display type the effect is (a container, an image, a clip); `T` is the effect's
// own class, whose pool is `T::pool` unless a user keeps the pool elsewhere.
template <class T, class Base = platform::Container>
class PooledEffect : public Base {
public:
    static inline utils::ObjectPool<T> pool;

    // Leaves the parent, then goes back to the pool.
    virtual void onComplete() {
        auto self = std::static_pointer_cast<T>(this->shared_from_this());
        if (auto* parent = this->parent()) parent->removeChild(this);
        pool.recycle(std::move(self));
    }

protected:
    // Starts the effect's tween with `step` (a member function of T taking the ratio); `step`
    // has had 0 when this returns.
    std::shared_ptr<processes::Tweener> play(double time, void (T::*step)(double)) {
        auto self = std::static_pointer_cast<T>(this->shared_from_this());
        auto tween = processes::Tweener::run(time, [self, step](double ratio) { ((*self).*step)(ratio); });
        tween->onComplete([self] { self->onComplete(); });
        return tween;
    }
};

}  // namespace torvane::vael::visuals
