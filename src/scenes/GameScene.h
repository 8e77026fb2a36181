/*
 * Declares the game screen type as a plain pellam::Scene subclass.
 */
#pragma once

#include "pellam/Scene.h"

namespace torvane::vael::scenes {

class GameScene : public pellam::Scene {};

}  // namespace torvane::vael::scenes
