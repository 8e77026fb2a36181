/*
 * Runs the game's rules on process-wide state. A run builds its maze once; each level regenerates
 * it until floor connected to the hero's cell reaches the edge of the view. A step scrolls the
 * grid under the fixed hero, moves every entity the opposite way and may spawn a rune and a
 * monster on the newly uncovered edge. A fight trades losses chosen by the monster's drawn card.
 * Torch and health report each change to a death watch that dispatches `death`, and a killing blow
 * on the boss with the hero alive dispatches `levelFinished`.
 */
#include "gameobjects/Saga.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "gameobjects/Monster.h"
#include "gameobjects/Rune.h"
#include "gameobjects/ShiftingLand.h"
#include "platform/Numbers.h"
#include "platform/Random.h"

namespace torvane::vael::gameobjects {
namespace {

// Used only for blow directions in `attack`: 0 points right, PI left, PI / 2 down (larger y), -PI
// / 2 up.
constexpr double PI = 3.141592653589793;
// A run's view radius in cells.
constexpr std::int32_t RUN_VIEW = 3;

// A function-local static, so it exists on first use; while it is empty, `makeLand` builds the
// default ShiftingLand.
Saga::LandFactory& landFactory() {
    static Saga::LandFactory factory;
    return factory;
}

// A factory may return null; `newGame` then leaves the centre at (0, 0), and `newLevel`, `move`
// and `verifyLayout` skip the maze.
std::shared_ptr<Land> makeLand(std::int32_t view) {
    auto& factory = landFactory();
    return factory ? factory(view) : std::make_shared<ShiftingLand>(view);
}

// The death watch's identity on the counters' `changed` signals.
const char deathWatchTag = 0;

// Every call builds the same key, the address of `deathWatchTag`, so each slot made here names one
// listener.
platform::Slot<std::int32_t> deathWatch() {
    return {platform::ListenerKey{&deathWatchTag, nullptr}, &Saga::onParamChanged};
}

// The hero at (cx, cy), who sees `view` cells each way.
struct Layout {
    std::int32_t cx;
    std::int32_t cy;
    std::int32_t view;
};

// Depth-first search from the hero's cell. It returns true as soon as a path steps outside the
// view square, before the wall check, so that outside cell counts whatever it holds. A 0 cell or
// one already visited ends a branch with false. With view 3 and the hero at (10, 10), reaching
// (14, 10) passes. The recursion is at most one level per cell of the square, 49 for view 3.
bool flood(const Land::Grid& grid, const Layout& at, std::int32_t stride, std::int32_t x, std::int32_t y,
           std::set<std::int64_t>& visited) {
    if (std::abs(x - at.cx) > at.view) return true;
    if (std::abs(y - at.cy) > at.view) return true;
    if (Land::cellOf(grid, x, y) == 0) return false;
    // Keys stay distinct while the square's width 2 * view + 1 is smaller than `stride`, the
    // land's height.
    std::int64_t key = x + static_cast<std::int64_t>(y) * stride;
    if (!visited.insert(key).second) return false;
    return flood(grid, at, stride, x - 1, y, visited) || flood(grid, at, stride, x + 1, y, visited) ||
           flood(grid, at, stride, x, y - 1, visited) || flood(grid, at, stride, x, y + 1, visited);
}

// A fresh visited set per check, so checks on successive mazes share nothing.
bool layoutPasses(Land& land, const Layout& at) {
    std::set<std::int64_t> visited;
    return flood(land.getValues(), at, land.height(), at.cx, at.cy, visited);
}

// A failed generation can leave the last good grid in place, which may well pass the layout check;
// only a maze that was really made counts. A sample that cannot give a playable level would keep
// this going for ever, so it ends with an error instead.
void makeMaze(Land& land, const Layout& at) {
    // Each try regenerates the whole maze through `start`; a try passes only when generation
    // succeeded and the layout check passes.
    for (std::int32_t attempt = 0; attempt < Saga::MAX_MAZE_ATTEMPTS; ++attempt) {
        if (land.start() && layoutPasses(land, at)) return;
    }
    throw std::runtime_error("Sample picture \"" + std::string(models::ShiftingModel::maze.name) +
                             "\" gives no playable maze: none of " + std::to_string(Saga::MAX_MAZE_ATTEMPTS) +
                             " tries had floor at the hero's cell reaching the edge of the view");
}

// The line of the view square that a step toward (dx, dy) has just uncovered, at a random place.
void spawnCell(std::int32_t dx, std::int32_t dy, std::int32_t& x, std::int32_t& y) {
    // An offset along the uncovered edge: random() scaled to the 2 * view + 1 cells of that edge,
    // then shifted down by `view` so it is centred on the hero's row or column.
    std::int32_t k = platform::toInt32(platform::random() * (2 * Saga::view + 1)) - Saga::view;
    // A vertical step uncovers a row and a horizontal step a column. With view 3, the hero at (10,
    // 10) and a step down (dy 1), the cell lies on row 13 at some x from 7 to 13.
    if (dy != 0) {
        x = Saga::centerx + k;
        y = Saga::centery + Saga::view * dy;
    } else {
        x = Saga::centerx + Saga::view * dx;
        y = Saga::centery + k;
    }
}

void destroyAll() {
    // Loops over a copy, so the loop does not depend on whether `destroy` edits `Saga::entities`;
    // the list is then cleared either way.
    auto old = Saga::entities;
    for (const auto& e : old)
        e->destroy();
    Saga::entities.clear();
}

}  // namespace

// Only sets up the run; no level is playable until `newLevel` has made the maze and raised `level`
// to 1.
void Saga::newGame() {
    level = 0;
    view = RUN_VIEW;
    land = makeLand(RUN_VIEW);
    // The hero sits at the centre of the land's grid; a null land leaves both coordinates at 0.
    centerx = land ? platform::toInt32(land->width() * 0.5) : 0;
    centery = land ? platform::toInt32(land->height() * 0.5) : 0;
    torch = std::make_shared<utils::ObservableInt>(MAX_TORCH, 0, MAX_TORCH);
    health = std::make_shared<utils::ObservableInt>(MAX_HEALTH, 0, MAX_HEALTH);
    wayRunes = std::make_shared<utils::ObservableInt>(0, 0, MAX_WAY_RUNES);
    // Only health and torch are watched; a change of way runes never reaches `onParamChanged`.
    health->changed.add(deathWatch());
    torch->changed.add(deathWatch());
}

void Saga::newLevel() {
    level += 1;
    // Refilled before anything else: these assignments reach the death watch, which now finds both
    // counters positive and stays quiet.
    torch->set_value(MAX_TORCH);
    health->set_value(MAX_HEALTH);
    wayRunes->set_value(0);
    // The maze is made with the current view around the current centre, the same square that
    // `verifyLayout` checks.
    if (land) makeMaze(*land, {centerx, centery, view});
    turn = 0;
    hero = std::make_shared<Hero>();
    // Destroyed rather than dropped, so that their sprites end their effects.
    destroyAll();
    // Type counts are reset only after the old entities are destroyed.
    Rune::reset();
    Monster::reset();
}

void Saga::makeLevelMaze(Land& land) {
    // The centre comes from this land's own size, not from `centerx` and `centery`, so any land
    // can be tested apart from the run.
    makeMaze(land, {platform::toInt32(land.width() * 0.5), platform::toInt32(land.height() * 0.5), RUN_VIEW});
}

bool Saga::verifyLayout() {
    if (!land) return false;
    return layoutPasses(*land, {centerx, centery, view});
}

bool Saga::isAlive() {
    // Null counters count as dead, so before `newGame` this is false.
    return torch && health && torch->get_value() > 0 && health->get_value() > 0;
}

void Saga::onParamChanged(std::int32_t) {
    // The new value is ignored; both counters are checked again on every change, which is why
    // `death` repeats while either is 0.
    if (!isAlive()) death.dispatch();
}

bool Saga::move(std::int32_t dx, std::int32_t dy) {
    if (!land) return false;
    // Only a cell holding exactly 1 can be stepped on, although the layout check lets through any
    // nonzero cell. A diagonal pair is checked here too, then rejected below with nothing changed.
    if (Land::cellOf(land->getValues(), centerx + dx, centery + dy) != 1) return false;
    if (dx == 1 && dy == 0) {
        // The hero never moves, so a step right shifts the land left.
        land->shiftLeft();
    } else if (dx == -1 && dy == 0) {
        land->shiftRight();
    } else if (dx == 0 && dy == 1) {
        land->shiftUp();
    } else if (dx == 0 && dy == -1) {
        land->shiftDown();
    } else {
        return false;
    }
    // Only reached after a real scroll, so entities never shift on a refused step.
    shiftEntities(dx, dy);
    return true;
}

void Saga::shiftEntities(std::int32_t dx, std::int32_t dy) {
    // Each entity is shifted and updated before the next one is shifted: an update sees the
    // entities before it at their new cells and those after it where they were.
    auto list = entities;
    for (const auto& e : list) {
        e->x -= dx;
        e->y -= dy;
        e->update();
    }

    const auto& grid = land->getValues();
    // Reused by both spawn tries; each try overwrites them through `spawnCell`.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The spawn chance falls as the view fills: with 3 entities a rune comes with chance 1/4, and
    // if one is added the monster's chance is 1/5. The cell must be floor (1), and `Rune::create`
    // or `Monster::create` may still return null.
    if (1.0 / (static_cast<double>(entities.size()) + 1) > platform::random()) {
        spawnCell(dx, dy, x, y);
        if (Land::cellOf(grid, x, y) == 1) {
            if (auto rune = Rune::create(x, y)) entities.push_back(rune);
        }
    }
    if (1.0 / (static_cast<double>(entities.size()) + 1) > platform::random()) {
        spawnCell(dx, dy, x, y);
        if (Land::cellOf(grid, x, y) == 1) {
            if (auto monster = Monster::create(x, y)) entities.push_back(monster);
        }
    }
}

// Takes effect in this order: clear what has left the view, use the rune under the hero, count the
// step, then burn the torch, whose change can dispatch `death` after the step has been counted.
void Saga::finishStep() {
    auto list = entities;
    for (const auto& e : list) {
        // Any entity outside the square centerx ± view, centery ± view is destroyed; the loop runs
        // over a copy of the list.
        if (e->x < centerx - view || e->x > centerx + view || e->y < centery - view ||
            e->y > centery + view) {
            e->destroy();
        }
    }
    if (auto rune = findRune(centerx, centery)) rune->stepOn();
    turn += 1;
    torch->set_value(torch->get_value() - 1);
}

std::shared_ptr<Rune> Saga::findRune(std::int32_t x, std::int32_t y) {
    // Searches in list order, so the entity that came first wins when several share a cell.
    for (const auto& e : entities) {
        if (e->x != x || e->y != y) continue;
        if (auto rune = std::dynamic_pointer_cast<Rune>(e)) return rune;
    }
    return nullptr;
}

std::shared_ptr<Monster> Saga::findMonster(std::int32_t x, std::int32_t y) {
    for (const auto& e : entities) {
        if (e->x != x || e->y != y) continue;
        if (auto monster = std::dynamic_pointer_cast<Monster>(e)) return monster;
    }
    return nullptr;
}

void Saga::attack(const std::shared_ptr<Monster>& target) {
    if (!target) return;
    // Held through the end: the blow may take the monster off the list.
    std::shared_ptr<Monster> monster = target;

    std::int32_t heroLoss = 0;
    std::int32_t monsterLoss = 0;
    // WEAK: the monster loses 2 and the hero nothing. NORMAL: the hero loses 1 on level 1 and 2
    // later, the monster 1. STRONG: the hero loses 2 and the monster 0, or -1 on level 3, a
    // negative loss handed to `damage`.
    switch (monster->deck.hand) {
        case Card::WEAK:
            monsterLoss = 2;
            break;
        case Card::NORMAL:
            heroLoss = level == 1 ? 1 : 2;
            monsterLoss = 1;
            break;
        case Card::STRONG:
            heroLoss = 2;
            monsterLoss = level == 3 ? -1 : 0;
            break;
    }

    double dir = 0;
    // Points from the hero toward the monster; the hero's sprite gets the opposite angle, dir +
    // PI.
    if (monster->x > centerx) {
        dir = 0;
    } else if (monster->x < centerx) {
        dir = PI;
    } else {
        dir = monster->y > centery ? PI / 2 : -PI / 2;
    }

    // Both sprites are told before the model changes, using losses already decided.
    if (auto v = monster->view()) v->damage(monsterLoss, dir);
    if (auto heroSprite = hero ? hero->sprite.lock() : nullptr) heroSprite->damage(heroLoss, dir + PI);
    // Health changes before the monster does, so `death` can be dispatched before the boss check;
    // `levelFinished` then needs the hero to still have health.
    health->set_value(health->get_value() - heroLoss);
    monster->damage(monsterLoss);
    monster->deck.pull();
    // Fires only for the boss killed by this blow while health stays above 0.
    if (health->get_value() > 0 && monster->hp <= 0 && monster == Monster::boss) levelFinished.dispatch();
}

void Saga::setLandFactory(LandFactory factory) {
    // Affects only later calls to `newGame`; the current land stays.
    landFactory() = std::move(factory);
}

void Saga::resetForTests() {
    // Runs first, while the entities are still listed, so their sprites are ended before
    // everything is unset.
    destroyAll();
    level = 0;
    turn = 0;
    land.reset();
    view = 0;
    centerx = 0;
    centery = 0;
    hero.reset();
    torch.reset();
    health.reset();
    wayRunes.reset();
    levelFinished.removeAll();
    death.removeAll();
    Rune::reset();
    Monster::reset();
    landFactory() = nullptr;
}

}  // namespace torvane::vael::gameobjects
