/*
 * Starts the game on the title scene, adds the ambience, and scales by whole numbers.
 */
#include "Main.h"

#include <algorithm>
#include <cmath>

#include "gameobjects/SFX.h"
#include "scenes/TitleScene.h"

namespace torvane::vael {

Main::Main() : Game(pellam::sceneClass<scenes::TitleScene>()) {}

void Main::init() {
    Game::init();
    SFX::ambient("ambience");
}

double Main::getScale(int width, int height) {
    // Example: a 480 x 480 window gives min(3.33, 3.0) = 3.
    return std::trunc(std::min(width / 144.0, height / 160.0));
}

}  // namespace torvane::vael
