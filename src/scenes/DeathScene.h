#pragma once

#include <cstdint>
#include <memory>

#include "pellam/Scene.h"
#include "platform/Event.h"
#include "utils/Make.h"
#include "visuals/Fader.h"

namespace torvane::vael::scenes {

// The defeat screen, for now a plain cover: it fades in, and any key or mouse press fades out to the
// title screen.
class DeathScene : public pellam::Scene {
public:
    void init() override;
    void activate() override;
    void deactivate() override;
    void layout() override;

    virtual void onKey(std::int32_t code, bool down);
    virtual void onClick(platform::Event& event);
    virtual void gotoMenu();

    std::shared_ptr<visuals::Fader> fader;

private:
    friend class torvane::utils::Construction;
    DeathScene() = default;
};

}  // namespace torvane::vael::scenes
