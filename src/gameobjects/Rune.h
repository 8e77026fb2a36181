#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gameobjects/Entity.h"
#include "gameobjects/RuneType.h"

namespace torvane::vael::gameobjects {

// A rune on the edge of the view, used up when the hero steps on it.
class Rune : public Entity {
    struct Token {};

public:
    // A new rune with its sprite; raises the count of its type.
    static std::shared_ptr<Rune> make(std::int32_t x, std::int32_t y, RuneType type);
    Rune(Token, std::int32_t x, std::int32_t y, RuneType type);

    void createSprite() override;
    // Applies the rune to its counter, plays its sound, then takes it out of play.
    void stepOn();

    // Decides whether a rune comes to the cell, and of which type (fire, blood, then way).
    static std::shared_ptr<Rune> create(std::int32_t x, std::int32_t y);
    static void reset();
    [[nodiscard]] static std::int32_t countOf(RuneType type) { return count[static_cast<std::size_t>(type)]; }

    RuneType type;

    // Runes of each type made in the current level, by ordinal.
    static inline std::array<std::int32_t, 3> count{};
};

}  // namespace torvane::vael::gameobjects
