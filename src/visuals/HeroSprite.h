#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "gameobjects/HeroView.h"
#include "pellam/Animation.h"
#include "pellam/MovieClip.h"
#include "platform/Container.h"
#include "platform/Signal.h"
#include "utils/Make.h"

namespace torvane::vael::visuals {

// The hero in the middle of the play screen, standing on its origin: a clip of the "hero" sheet
// that stands, walks or strikes, turned by mirroring the whole sprite, with torch flames that
// come more often the more fuel is left. It never moves; the maze scrolls under it. Runs only
// while it is on the stage.
class HeroSprite : public platform::Container, public gameobjects::HeroView {
public:
    // One step, so one pass of the walk.
    static constexpr double MOVEMENT_TIME = 0.3;
    // The torch tip of the standing and walking pictures, in the sprite's coordinates.
    static constexpr int TORCHX = 5;
    static constexpr int TORCHY = -13;
    // The torch tip of each tile, from the clip's top-left corner.
    static constexpr std::array<std::array<int, 2>, 8> TORCH = {
        {{15, 1}, {15, 1}, {15, 1}, {15, 1}, {15, 1}, {15, 1}, {15, 1}, {15, 0}}};
    static constexpr std::uint32_t DAMAGE_COLOR = 0xB32424;

    // Face left (mirrored) or right.
    virtual void left();
    virtual void right();
    // Playing the walk while walking does not restart it.
    virtual void walk();
    virtual void stop();
    // One tick: maybe a flame at the torch tip (one draw whatever the torch), then the clip.
    virtual void update(double dt);
    // Strikes with a 0.2 s lunge toward the side faced, then stands again and calls `callback`.
    virtual void attack(std::function<void()> callback);
    virtual void onAttack(double p);
    // A red burst of 3 n particles toward `dir` from the middle of the picture, on the parent.
    void damage(std::int32_t n, double dir) override;

    std::shared_ptr<pellam::MovieClip> movie;
    std::shared_ptr<pellam::Animation> aniIdle;
    std::shared_ptr<pellam::Animation> aniWalk;
    std::shared_ptr<pellam::Animation> aniAttack;

private:
    friend class torvane::utils::Construction;
    HeroSprite();
    void init();
    void onStage(bool added);
    [[nodiscard]] std::shared_ptr<HeroSprite> self();

    // The tick, held while on the stage.
    platform::Connection tick_;
};

}  // namespace torvane::vael::visuals
