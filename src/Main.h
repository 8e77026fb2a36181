#pragma once

#include "pellam/Game.h"

namespace torvane::vael {

// The game's main class: the title screen first, the ambience at start, and the whole-number scale.
class Main : public pellam::Game {
public:
    Main();

    void init() override;
    // The largest whole number at which a logical screen of 144 x 160 fits.
    double getScale(int width, int height) override;
};

}  // namespace torvane::vael
