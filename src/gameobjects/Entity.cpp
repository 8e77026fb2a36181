#include "gameobjects/Entity.h"

#include <algorithm>
#include <limits>

#include "gameobjects/Saga.h"

// The spawn chances of runes and monsters rely on x / 0 being +infinity and 0 / 0 failing every
// comparison; the whole rules library is built with the same flags, so one check covers it.
static_assert(std::numeric_limits<double>::is_iec559);
#ifdef __FAST_MATH__
#error "The rules need IEEE infinities and NaN: build without -ffast-math"
#endif

namespace torvane::vael::gameobjects {

Entity::Entity(std::int32_t x_, std::int32_t y_) : x(x_), y(y_), exists(true) {}

void Entity::createSprite() {}

void Entity::update() {}

void Entity::destroy() {
    // The list may hold the last reference to this entity.
    auto self = weak_from_this().lock();
    exists = false;
    auto& list = Saga::entities;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& e) { return e.get() == this; });
    if (it != list.end()) list.erase(it);
    if (sprite) sprite->detach();
}

}  // namespace torvane::vael::gameobjects
