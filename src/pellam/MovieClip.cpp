/*
 * Shows one atlas tile through a single Tile and steps an animation in update. Time accumulates,
 * and each frame whose timing is used up advances curFrame, dispatching frame for each step and
 * complete on passing the end. setFrame then shows where it stopped. Handlers may replace or clear
 * the animation during a dispatch, so the loop checks it again after each one.
 */
#include "pellam/MovieClip.h"

#include <cmath>

namespace torvane::pellam {
namespace {

double timingAt(const Animation& a, std::int32_t frame) {
    // A frame without a timing lasts 0 seconds.
    if (frame < 0 || static_cast<std::size_t>(frame) >= a.timings.size()) return 0;
    return a.timings[static_cast<std::size_t>(frame)];
}

}  // namespace

MovieClip::MovieClip(const std::shared_ptr<Atlas>& atlas)
    : TileMap(atlas ? atlas->width : 0, atlas ? atlas->height : 0, atlas, false) {
    showFrame(0);
}

void MovieClip::setFrame(std::int32_t index) {
    showFrame(index);
}

// The constructor shows frame 0 through this, not through the virtual.
void MovieClip::showFrame(std::int32_t index) {
    std::int32_t tileIndex = index;
    if (animation) {
        bool inside = index >= 0 && static_cast<std::size_t>(index) < animation->frames.size();
        tileIndex = inside ? animation->frames[static_cast<std::size_t>(index)] : 0;
    }
    if (tile) {
        tile->id = tileIndex;
    } else {
        // The first call creates the single tile at the map's origin; later calls only change its
        // id.
        tile = std::make_shared<platform::Tile>(tileIndex, 0, 0);
        addTile(tile);
    }
    curFrame = index;
}

void MovieClip::play(std::shared_ptr<Animation> next) {
    if (next == animation) return;
    animation = std::move(next);
    setFrame(0);
    // Playback restarts at frame 0 with no carried time, even if the clip was partway through a
    // frame.
    time = 0;
}

void MovieClip::update(double dt) {
    if (!animation) return;
    time += dt;
    // A non-finite sum resets to 0 so later comparisons stay meaningful.
    if (!std::isfinite(time)) time = 0;
    double d = timingAt(*animation, curFrame);
    // The clip stays on a frame until time exceeds its timing; an equal time does not step.
    if (!(time > d)) return;

    // A pass through every frame that consumed no time would step for ever: stop there.
    int stepsWithoutTime = 0;
    while (true) {
        time -= d;
        // This counts consecutive zero-length frames. With three frames all at 0 s, the count
        // reaches 4, past the size, and the loop stops with time 0.
        stepsWithoutTime = d > 0 ? 0 : stepsWithoutTime + 1;
        ++curFrame;
        if (static_cast<std::size_t>(curFrame) >= animation->frames.size()) {
            complete.dispatch();
            if (!animation) break;
            if (!looped) {
                // Without looping, the clip rests on the last frame after complete.
                curFrame = static_cast<std::int32_t>(animation->frames.size()) - 1;
                break;
            }
            curFrame = 0;
        }
        frame.dispatch(curFrame);
        if (!animation || animation->frames.empty()) break;
        if (stepsWithoutTime > static_cast<int>(animation->frames.size())) {
            time = 0;
            break;
        }
        d = timingAt(*animation, curFrame);
        if (!(time > d)) break;
    }
    // The tile changes once, after all the steps, so frame handlers run before the picture moves.
    setFrame(curFrame);
}

}  // namespace torvane::pellam
