#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "pellam/Atlas.h"
#include "pellam/Scene.h"
#include "platform/Container.h"
#include "platform/Image.h"
#include "platform/TileMap.h"
#include "visuals/Fader.h"

namespace torvane::vael::scenes {

// The first screen, and the one a finished run returns to: the title picture with its two hot
// areas (new game, sound), the title hero with flames rising from its torch, and the ground strip.
// F1 starts a run, F2 switches sound, Escape quits (also while a run is starting).
class TitleScene : public pellam::Scene {
public:
    void init() override;
    void activate() override;
    void deactivate() override;
    void layout() override;

    virtual void emit(double dt);
    virtual void onKey(std::int32_t code, bool down);
    virtual std::shared_ptr<platform::Container> createHotArea(void (TitleScene::*callback)(), double width,
                                                               double height);
    virtual void startNewGame();
    virtual void soundOnOff();

    static constexpr std::uint32_t COLOR = 0xA1ADB3;
    static constexpr std::int32_t F1 = 112;
    static constexpr std::int32_t F2 = 113;

    std::shared_ptr<platform::Image> title;
    std::shared_ptr<pellam::Atlas> atlas;
    std::shared_ptr<platform::TileMap> ground;
    std::shared_ptr<platform::Image> hero;
    std::shared_ptr<platform::Container> flame;
    std::shared_ptr<visuals::Fader> fader;
    std::shared_ptr<platform::Container> hoNewGame;
    std::shared_ptr<platform::Container> hoSound;
    bool busy = false;

private:
    [[nodiscard]] std::shared_ptr<TitleScene> self();
};

}  // namespace torvane::vael::scenes
