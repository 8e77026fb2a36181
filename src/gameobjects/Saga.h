#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gameobjects/Entity.h"
#include "gameobjects/Hero.h"
#include "gameobjects/Land.h"
#include "platform/Signal.h"
#include "utils/ObservableInt.h"

namespace torvane::vael::gameobjects {

class Rune;
class Monster;

// The run, as process-wide state: the level, its steps, the maze, the entities in view, the hero,
// the three counters and the two signals that end a level or the run. The title screen starts a
// run with `newGame`; each play screen starts a level with `newLevel` and plays it through `move`,
// `finishStep` and `attack`.
class Saga {
public:
    Saga() = delete;

    static constexpr std::int32_t MAX_TORCH = 50;
    static constexpr std::int32_t MAX_HEALTH = 20;
    static constexpr std::int32_t MAX_WAY_RUNES = 5;
    static constexpr std::int32_t MAX_LEVEL = 3;
    // Mazes a level start makes before it gives up on the sample. The shipped sample seldom needs
    // a second; a sample that reaches this bound cannot be counted on to give a level at all.
    static constexpr std::int32_t MAX_MAZE_ATTEMPTS = 1000;

    // 0 after `newGame`; 1, 2, 3 while a level is played.
    static inline std::int32_t level = 0;
    // Completed steps in the current level.
    static inline std::int32_t turn = 0;
    // The run's maze, one for all its levels.
    static inline std::shared_ptr<Land> land;
    // Runes and monsters in view, in the order they came; the order decides update order and
    // which entity a search finds first.
    static inline std::vector<std::shared_ptr<Entity>> entities;
    // View radius: entities are kept within the 7 x 7 square around the hero.
    static inline std::int32_t view = 0;
    // The hero's cell in the grid; the hero never moves, the grid scrolls.
    static inline std::int32_t centerx = 0;
    static inline std::int32_t centery = 0;
    static inline std::shared_ptr<Hero> hero;
    static inline std::shared_ptr<utils::ObservableInt> torch;
    static inline std::shared_ptr<utils::ObservableInt> health;
    static inline std::shared_ptr<utils::ObservableInt> wayRunes;
    // A blow killed the level's boss and the hero lives.
    static inline platform::Signal<> levelFinished{platform::DispatchOrder::NewestFirst};
    // A change of torch or health found the run lost. Not latched: it comes again with every
    // later assignment to either counter while one of them is 0.
    static inline platform::Signal<> death{platform::DispatchOrder::NewestFirst};

    // Level 0, a new maze model and new counters.
    static void newGame();
    // The next level: full counters, a maze that passes `verifyLayout`, no entities, no steps.
    // Throws std::runtime_error naming the sample when MAX_MAZE_ATTEMPTS mazes all failed.
    static void newLevel();
    // What `newLevel` does to make its maze, on a land of the caller's: the hero at its centre
    // with a run's view. Throws as `newLevel` does; draws exactly what a level start would.
    static void makeLevelMaze(Land& land);
    // The hero's cell is floor and the floor connected to it reaches the edge of the view square.
    static bool verifyLayout();
    static bool isAlive();
    static void onParamChanged(std::int32_t value);

    // A step toward (dx, dy): false, with nothing changed, onto a wall or for a pair that is not
    // one of the four directions. The caller looks for a monster on the target cell first.
    static bool move(std::int32_t dx, std::int32_t dy);
    static void shiftEntities(std::int32_t dx, std::int32_t dy);
    // Completes a step once the scroll has been shown: clears what left the view, uses a rune
    // under the hero, counts the step and burns the torch.
    static void finishStep();
    static std::shared_ptr<Rune> findRune(std::int32_t x, std::int32_t y);
    static std::shared_ptr<Monster> findMonster(std::int32_t x, std::int32_t y);
    // One exchange of blows with a monster beside the hero.
    static void attack(const std::shared_ptr<Monster>& monster);

    // How `newGame` makes the maze for a view radius. The default builds the scrolling terrain
    // model; an empty function puts it back.
    using LandFactory = std::function<std::shared_ptr<Land>(std::int32_t view)>;
    static void setLandFactory(LandFactory factory);

    // Back to the state before the first run: entities destroyed, everything unset, listeners of
    // the two signals removed, the default maze factory.
    static void resetForTests();
};

}  // namespace torvane::vael::gameobjects
