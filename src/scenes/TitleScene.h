#pragma once

#include <memory>

#include "pellam/Scene.h"
#include "platform/Image.h"

namespace torvane::vael::scenes {

// The title screen. For now it only fades in from the background colour.
class TitleScene : public pellam::Scene {
public:
    void init() override;
    void layout() override;

private:
    std::shared_ptr<platform::Image> cover_;
};

}  // namespace torvane::vael::scenes
