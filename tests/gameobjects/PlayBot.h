#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "gameobjects/Monster.h"
#include "gameobjects/Rune.h"
#include "gameobjects/Saga.h"

namespace rules_testing {

// A simple player for whole runs. It keeps its own random numbers, so the game's draws are the
// same as with a human at the keys. A fighter strikes weak cards, strikes other cards while
// healthy, fetches runes it needs and hunts the boss; a coward never strikes and never takes fire,
// so its torch burns out.
class Bot {
public:
    enum class Style { Fighter, Coward };

    Bot(std::uint32_t seed, Style style) : rng_(seed), style_(style) {}

    std::pair<int, int> choose() {
        using namespace torvane::vael::gameobjects;
        std::vector<Dir> open;
        std::vector<std::pair<Dir, std::shared_ptr<Monster>>> adjacent;
        for (Dir d : DIRS) {
            if (auto m = Saga::findMonster(Saga::centerx + d.first, Saga::centery + d.second)) {
                adjacent.emplace_back(d, m);
            } else if (floor(d) && !(style_ == Style::Coward && runeAt(d, RuneType::FIRE))) {
                open.push_back(d);
            }
        }
        if (style_ == Style::Coward) return open.empty() ? anyOf(adjacent) : wander(open);

        for (auto& [d, m] : adjacent) {
            if (m->deck.hand == Card::WEAK) return d;
        }
        if (!adjacent.empty()) {
            int health = Saga::health->get_value();
            if (health > 12 || open.empty()) return adjacent.front().first;
        }
        if (auto first = towardTarget()) return *first;
        return open.empty() ? Dir{1, 0} : wander(open);
    }

private:
    using Dir = std::pair<int, int>;
    static constexpr Dir DIRS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

    static bool floor(Dir d) {
        using torvane::vael::gameobjects::Land;
        using torvane::vael::gameobjects::Saga;
        return Land::cellOf(Saga::land->getValues(), Saga::centerx + d.first, Saga::centery + d.second) == 1;
    }
    static bool runeAt(Dir d, torvane::vael::gameobjects::RuneType type) {
        using torvane::vael::gameobjects::Saga;
        auto rune = Saga::findRune(Saga::centerx + d.first, Saga::centery + d.second);
        return rune && rune->type == type;
    }
    static bool wanted(const std::shared_ptr<torvane::vael::gameobjects::Entity>& e) {
        using namespace torvane::vael::gameobjects;
        if (auto m = std::dynamic_pointer_cast<Monster>(e)) {
            return m == Monster::boss && Saga::health->get_value() > 8;
        }
        auto r = std::dynamic_pointer_cast<Rune>(e);
        return (r->type == RuneType::FIRE && Saga::torch->get_value() <= 45) ||
               (r->type == RuneType::BLOOD && Saga::health->get_value() < 18) ||
               (r->type == RuneType::ROAD && Saga::wayRunes->get_value() < Saga::MAX_WAY_RUNES);
    }
    // The first step of a shortest way over floor to the nearest wanted entity (the boss once it is
    // out, or a rune worth fetching); other monsters are in the way.
    static std::optional<Dir> towardTarget() {
        using namespace torvane::vael::gameobjects;
        const auto& grid = Saga::land->getValues();
        const int w = Saga::land->width();
        const int h = Saga::land->height();
        std::vector<int> firstStep(static_cast<std::size_t>(w * h), -1);
        std::vector<std::pair<int, int>> queue{{Saga::centerx, Saga::centery}};
        firstStep[static_cast<std::size_t>(Saga::centery * w + Saga::centerx)] = 4;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            auto [x, y] = queue[i];
            int via = firstStep[static_cast<std::size_t>(y * w + x)];
            for (const auto& e : Saga::entities) {
                if (e->x == x && e->y == y && wanted(e) && via < 4) return DIRS[via];
            }
            for (int k = 0; k < 4; ++k) {
                int nx = x + DIRS[k].first;
                int ny = y + DIRS[k].second;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || Land::cellOf(grid, nx, ny) != 1) continue;
                auto& seen = firstStep[static_cast<std::size_t>(ny * w + nx)];
                if (seen != -1) continue;
                auto m = Saga::findMonster(nx, ny);
                if (m && m != Monster::boss) continue;
                seen = via == 4 ? k : via;
                queue.emplace_back(nx, ny);
            }
        }
        return std::nullopt;
    }
    Dir pick(const std::vector<Dir>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
    }
    // Keeps going the same way most of the time, to see new ground.
    Dir wander(const std::vector<Dir>& open) {
        for (Dir d : open) {
            if (d == last_ && std::uniform_int_distribution<int>(0, 9)(rng_) < 8) return d;
        }
        last_ = pick(open);
        return last_;
    }
    template <class T>
    Dir anyOf(const std::vector<std::pair<Dir, T>>& adjacent) {
        return adjacent.empty() ? Dir{1, 0} : adjacent.front().first;
    }

    std::mt19937 rng_;
    Style style_;
    Dir last_{1, 0};
};

}  // namespace rules_testing
