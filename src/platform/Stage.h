#pragma once

#include <cstdint>

#include "platform/Container.h"

namespace platform {

class Window;

// Stored for the game to set. The platform always lays the stage out from the window's top left at
// one stage pixel per drawable pixel, which is what TopLeft with NoScale asks for.
enum class StageAlign { Center, TopLeft };
enum class StageScaleMode { ShowAll, NoScale };

// The root of the display tree, owned by the window. Besides the tree it keeps the drawable size,
// the keyboard focus and the pointer position, and it turns input into events: the SDL loop (and
// tests) call pressPointer, key and broadcastEnterFrame.
class Stage : public Container {
public:
    explicit Stage(Window* window = nullptr);

    [[nodiscard]] Window* window() const { return window_; }
    void setWindow(Window* window) { window_ = window; }

    [[nodiscard]] StageAlign align() const { return align_; }
    void setAlign(StageAlign align) { align_ = align; }
    [[nodiscard]] StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode mode) { scaleMode_ = mode; }

    // The window's drawable size in pixels.
    [[nodiscard]] int stageWidth() const { return width_; }
    [[nodiscard]] int stageHeight() const { return height_; }
    // Set by the platform; raises "resize" on the stage when the size really changed.
    void setSize(int width, int height);

    // Key events go to the focus object: normally the stage itself, never null. Focus on a node that
    // is not on this stage is taken as focus on the stage; a focused node leaving the stage hands the
    // focus back to the stage.
    [[nodiscard]] DisplayObject* focus() { return focus_ ? focus_ : this; }
    void setFocus(DisplayObject* node);

    // The last pointer position in stage pixels.
    [[nodiscard]] Point pointer() const { return pointer_; }
    void setPointerPosition(double stageX, double stageY) { pointer_ = {stageX, stageY}; }

    // A press of the (left) pointer button: "mouseDown" goes to the innermost container holding the
    // top-most visible content under the pointer (the stage when there is none) and bubbles from
    // there to the stage.
    void pressPointer(double stageX, double stageY);
    // "keyDown" or "keyUp" on the focus object, bubbling to the stage.
    void key(std::int32_t keyCode, bool down);
    // "enterFrame" on every node listening for it (on this stage or not), in the order they started
    // listening.
    void broadcastEnterFrame();

    // The pointer target for a stage position (the stage when nothing is hit).
    [[nodiscard]] Container* hitTarget(double stageX, double stageY);

private:
    friend class Container;
    void forgetFocusWithin(const DisplayObject* subtree);

    Window* window_;
    StageAlign align_ = StageAlign::Center;
    StageScaleMode scaleMode_ = StageScaleMode::ShowAll;
    int width_ = 0;
    int height_ = 0;
    DisplayObject* focus_ = nullptr;
    Point pointer_;
};

}  // namespace platform
