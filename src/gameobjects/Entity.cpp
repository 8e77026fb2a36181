#include "gameobjects/Entity.h"

#include <algorithm>

#include "gameobjects/Saga.h"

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
