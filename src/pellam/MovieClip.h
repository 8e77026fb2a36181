#pragma once

#include <cstdint>
#include <memory>

#include "pellam/Animation.h"
#include "pellam/Atlas.h"
#include "platform/Signal.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

namespace torvane::pellam {

// A tile map showing one cell of an atlas; it plays an animation when its owner advances it with
// `update(dt)`, looping, and announces each frame step and each pass past the last frame.
class MovieClip : public platform::TileMap {
public:
    explicit MovieClip(const std::shared_ptr<Atlas>& atlas);

    // With an animation, `index` is a frame of it (an index outside it shows tile 0); without one,
    // a tile index. No signal.
    virtual void setFrame(std::int32_t index);
    // Playing the animation already playing changes nothing.
    virtual void play(std::shared_ptr<Animation> next);
    virtual void update(double dt);

    std::shared_ptr<Animation> animation;
    std::int32_t curFrame = 0;
    double time = 0;
    bool looped = true;
    std::shared_ptr<platform::Tile> tile;
    platform::Signal<std::int32_t> frame;
    platform::Signal<> complete;

private:
    void showFrame(std::int32_t index);
};

}  // namespace torvane::pellam
