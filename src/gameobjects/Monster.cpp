/*
 * Monsters are made through make and counted per level. create uses the turn, the level and that
 * count to decide whether one appears, and whether it is a new monster or the boss. Each step,
 * update draws the next card and then moves the monster one cell toward the hero through an open
 * cell that no monster holds. damage destroys it at 0 hit points and adds to the torch.
 */
#include "gameobjects/Monster.h"

#include <algorithm>
#include <cmath>

#include "gameobjects/Saga.h"
#include "gameobjects/ViewFactory.h"
#include "platform/Random.h"
#include "utils/MathUtils.h"

namespace torvane::vael::gameobjects {

std::shared_ptr<Monster> Monster::make(std::int32_t x, std::int32_t y, bool isBoss) {
    auto monster = std::make_shared<Monster>(Token{}, x, y, isBoss);
    // The sprite picks the boss picture by `Monster::boss`, so that has to be set first.
    if (isBoss) boss = monster;
    monster->createSprite();
    return monster;
}

Monster::Monster(Token, std::int32_t x_, std::int32_t y_, bool isBoss) : Entity(x_, y_) {
    hp = isBoss ? 10 : 3;
    count += 1;
}

void Monster::createSprite() {
    sprite = ViewFactory::installed().makeMonsterView(std::static_pointer_cast<Monster>(shared_from_this()));
}

std::shared_ptr<MonsterView> Monster::view() const {
    return std::dynamic_pointer_cast<MonsterView>(sprite);
}

void Monster::update() {
    deck.pull();

    const std::int32_t x0 = x;
    const std::int32_t y0 = y;
    // Example: hero at (5, 5) and monster at (2, 4) give ax = 3 and ay = 1.
    const double ax = std::abs(static_cast<double>(Saga::centerx) - x0);
    const double ay = std::abs(static_cast<double>(Saga::centery) - y0);
    // Beside the hero (or on its cell): no move and no turn.
    if (ax + ay <= 1) return;

    const std::int32_t sx = utils::MathUtils::sign(Saga::centerx - x0);
    const std::int32_t sy = utils::MathUtils::sign(Saga::centery - y0);
    const auto& grid = Saga::land->getValues();
    // With sx (or sy) 0 the tested cell is the monster's own, where it finds itself: closed.
    const bool horizontal = Land::cellOf(grid, x0 + sx, y0) == 1 && !Saga::findMonster(x0 + sx, y0);
    const bool vertical = Land::cellOf(grid, x0, y0 + sy) == 1 && !Saga::findMonster(x0, y0 + sy);

    if (horizontal && vertical) {
        // Both ways are open, so the horizontal step wins with weight ax / (ax + ay); for 3 and 1
        // that is 0.75 against the draw.
        if (ax / (ax + ay) > platform::random()) {
            x = x0 + sx;
        } else {
            y = y0 + sy;
        }
    } else if (horizontal) {
        x = x0 + sx;
    } else if (vertical) {
        y = y0 + sy;
    }

    auto v = view();
    if (!v) return;
    // One cell is 16 pixels: a step left gives offset (-16, 0).
    if (x != x0 || y != y0) v->offset(16.0 * (x - x0), 16.0 * (y - y0));
    v->turn();
}

void Monster::damage(std::int32_t n) {
    hp -= n;
    if (hp > 0) return;
    // Keeps the monster alive through destroy, which may drop the list's last reference.
    auto self = shared_from_this();
    Saga::torch->set_value(Saga::torch->get_value() + 2);
    destroy();
}

bool Monster::isAlive() const {
    return exists && hp > 0;
}

std::shared_ptr<Monster> Monster::respawn(std::int32_t x_, std::int32_t y_) {
    exists = true;
    x = x_;
    y = y_;
    if (auto v = view()) v->respawn();
    return std::static_pointer_cast<Monster>(shared_from_this());
}

std::shared_ptr<Monster> Monster::create(std::int32_t x, std::int32_t y) {
    const double factor = 0.05 * Saga::level + 0.05;
    // With count 0 this is +infinity when turn > 0, so a monster comes; at turn 0 it is NaN and
    // none comes. Example: level 1 and turn 30 with 3 monsters give 0.1 * 10 = 1.0.
    if (!(factor * (static_cast<double>(Saga::turn) / count) > platform::random())) return nullptr;
    if (Saga::wayRunes->get_value() != Saga::MAX_WAY_RUNES) return make(x, y);
    if (!boss) return make(x, y, true);
    const auto& list = Saga::entities;
    // The boss is still in play, so an ordinary monster comes instead.
    if (std::find(list.begin(), list.end(), boss) != list.end()) return make(x, y);
    // A boss that left the view alive comes back with its hit points; a dead one is replaced by
    // ordinary monsters.
    if (boss->hp > 0) return boss->respawn(x, y);
    return make(x, y);
}

void Monster::reset() {
    count = 0;
    boss.reset();
}

}  // namespace torvane::vael::gameobjects
