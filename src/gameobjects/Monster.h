#pragma once

#include <cstdint>
#include <memory>

#include "gameobjects/Deck.h"
#include "gameobjects/Entity.h"
#include "gameobjects/MonsterView.h"

namespace torvane::vael::gameobjects {

// A creature that comes for the hero, one cell per step, and shows the card that decides the next
// blow. While five way runes are held, the next monster to come is the level's boss.
class Monster : public Entity {
    struct Token {};

public:
    // A new monster with its own shuffled deck and its sprite; a boss becomes `Monster::boss`.
    static std::shared_ptr<Monster> make(std::int32_t x, std::int32_t y, bool isBoss = false);
    Monster(Token, std::int32_t x, std::int32_t y, bool isBoss);

    void createSprite() override;
    // Shows the next card, then steps toward the hero unless it already shares a side with it.
    void update() override;
    // Loses n hit points (a negative n heals); at 0 or below the torch gains 2 and it is destroyed.
    void damage(std::int32_t n);
    [[nodiscard]] bool isAlive() const;
    // Back in play on a new cell, with the hit points and deck it kept.
    std::shared_ptr<Monster> respawn(std::int32_t x, std::int32_t y);
    // The sprite, as the monster's own view (nullptr while it has none).
    [[nodiscard]] std::shared_ptr<MonsterView> view() const;

    // Decides whether a monster comes to the cell: a new one, or the boss again.
    static std::shared_ptr<Monster> create(std::int32_t x, std::int32_t y);
    static void reset();

    std::int32_t hp = 0;
    Deck deck;

    // The boss of the current level once made; kept after it leaves the view so it can return.
    static inline std::shared_ptr<Monster> boss;
    // Monsters constructed in the current level, the boss included; a respawn does not count.
    static inline std::int32_t count = 0;
};

}  // namespace torvane::vael::gameobjects
