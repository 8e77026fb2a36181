#pragma once

#include <cstdint>
#include <memory>

#include "gameobjects/EntityView.h"

namespace torvane::vael::gameobjects {

// A rune or a monster standing on a grid cell. Entities live in `Saga::entities` and own their
// sprites. They are made through their class's `make`, which runs `createSprite` last, once the
// entity is complete.
class Entity : public std::enable_shared_from_this<Entity> {
public:
    Entity(std::int32_t x, std::int32_t y);
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    virtual void createSprite();
    // Once per step of the hero, after the entity was shifted with the grid.
    virtual void update();
    // Out of play: no longer existing, off the entity list, its sprite off the display.
    virtual void destroy();

    std::int32_t x;
    std::int32_t y;
    bool exists;
    std::shared_ptr<EntityView> sprite;
};

}  // namespace torvane::vael::gameobjects
