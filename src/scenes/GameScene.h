#pragma once

#include <cstdint>
#include <memory>

#include "pellam/Scene.h"
#include "platform/MouseEvent.h"
#include "platform/Signal.h"
#include "utils/Make.h"
#include "visuals/Fader.h"
#include "visuals/Fog.h"
#include "visuals/Header.h"
#include "visuals/HeroSprite.h"
#include "visuals/Terrain.h"

namespace torvane::vael::scenes {

// The screen one level is played on. Making it starts the next level of the run; it turns arrow
// keys and mouse presses into steps and blows, shows the slide of each step, and fades out to
// the next level, the victory screen or the defeat screen. Made by class through `Game`.
class GameScene : public pellam::Scene {
public:
    static constexpr std::uint32_t FADE_COLOR = 0xA1ADB3;
    static constexpr std::int32_t LEFT = 37;
    static constexpr std::int32_t UP = 38;
    static constexpr std::int32_t RIGHT = 39;
    static constexpr std::int32_t DOWN = 40;
    static constexpr std::int32_t F2 = 113;
    // Pixels of one step on the screen.
    static constexpr std::int32_t STEP = 16;

    void init() override;
    void activate() override;
    void deactivate() override;
    // Escape does not quit during play.
    void onEsc() override {}
    void layout() override;

    // The end of a step's slide.
    virtual void finishStep();
    // Turns the hero toward (dx, dy), then strikes a monster there or steps.
    virtual void move(std::int32_t dx, std::int32_t dy);
    virtual void onKey(std::int32_t code, bool down);
    virtual void onClick(platform::MouseEvent& event);
    virtual void onDeath();
    virtual void onLevelFinished();
    virtual void onHealth(std::int32_t value, std::int32_t delta);

    std::shared_ptr<visuals::Terrain> terrain;
    std::shared_ptr<visuals::Fog> fog;
    std::shared_ptr<visuals::HeroSprite> hero;
    std::shared_ptr<visuals::Header> header;
    std::shared_ptr<visuals::Fader> fader;
    // Set while a step, a blow or a fade-out runs: input is dropped meanwhile.
    bool busy = false;

private:
    friend class torvane::utils::Construction;
    GameScene() = default;
    [[nodiscard]] std::shared_ptr<GameScene> self();

    // The run's death, level end and health, while active.
    platform::Connections runSubscriptions_;
};

}  // namespace torvane::vael::scenes
