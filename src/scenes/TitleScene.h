#pragma once

#include <cstdint>
#include <memory>

#include "pellam/Scene.h"
#include "visuals/Fader.h"

namespace torvane::vael::scenes {

// The title screen. For now it only fades in from the background colour and starts a run on F1.
class TitleScene : public pellam::Scene {
public:
    static constexpr std::int32_t F1 = 112;

    void init() override;
    void layout() override;

    virtual void onKey(std::int32_t code, bool down);
    virtual void startNewGame();

    std::shared_ptr<visuals::Fader> fader;
    // Set once a run has started: the screen is on its way out.
    bool busy = false;
};

}  // namespace torvane::vael::scenes
