#pragma once

#include <cstdint>
#include <memory>

#include "pellam/Scene.h"
#include "platform/Image.h"
#include "platform/MouseEvent.h"
#include "platform/Signal.h"
#include "visuals/Fader.h"

namespace torvane::vael::scenes {

// The screen of a lost run: the picture of how it was lost under ten quick swirls. Any key or
// press anywhere in the window fades back to a fresh title screen.
class DeathScene : public pellam::Scene {
public:
    static constexpr std::uint32_t FADE_COLOR = 0xA1ADB3;
    static constexpr int SWIRLS = 10;

    void init() override;
    void activate() override;
    void deactivate() override;
    void layout() override;

    virtual void onClick(platform::MouseEvent& event);
    virtual void onKey(std::int32_t code, bool down);
    // Every call starts the fade-out again; the switch follows one second after the last.
    virtual void gotoMenu();

    std::shared_ptr<platform::Image> text;
    // The swirls, over the picture.
    std::shared_ptr<platform::Container> vael;
    std::shared_ptr<visuals::Fader> fader;

private:
    [[nodiscard]] std::shared_ptr<DeathScene> self();

    platform::Connections subscriptions_;
};

}  // namespace torvane::vael::scenes
