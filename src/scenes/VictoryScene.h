#pragma once

#include <cstdint>
#include <memory>

#include "pellam/Scene.h"
#include "platform/Container.h"
#include "platform/Image.h"
#include "platform/MouseEvent.h"
#include "platform/Signal.h"
#include "visuals/Fader.h"

namespace torvane::vael::scenes {

// The screen of a won run: a blue plate whose cut-out letters show gold and an endless chain of
// swirls behind them. Any key or press fades back to a fresh title screen.
class VictoryScene : public pellam::Scene {
public:
    static constexpr std::uint32_t GOLD = 0xFFCC66;
    static constexpr std::uint32_t BLUE = 0x478FB3;
    static constexpr std::uint32_t FADE_COLOR = 0xA1ADB3;

    void init() override;
    void activate() override;
    void layout() override;

    virtual void onClick(platform::MouseEvent& event);
    virtual void onKey(std::int32_t code, bool down);
    // Every call starts the fade-out again; the switch follows one second after the last.
    virtual void gotoMenu();
    // Adds one swirl and waits for the next; the chain ends once the screen is off the stage.
    virtual void swirl();

    std::shared_ptr<platform::Image> bg;
    // Additive, behind the picture.
    std::shared_ptr<platform::Container> swirls;
    std::shared_ptr<platform::Image> text;
    // Covers the screen but for a hole one pixel inside the picture.
    std::shared_ptr<platform::Container> padding;
    std::shared_ptr<visuals::Fader> fader;

private:
    [[nodiscard]] std::shared_ptr<VictoryScene> self();

    platform::Connections subscriptions_;
};

}  // namespace torvane::vael::scenes
