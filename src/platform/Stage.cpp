/*
 * Turns platform input into events on the display tree. A size change raises "resize" on the
 * stage. A pointer press records the position and sends "mouseDown" to the hit container. A key
 * goes to the focus object. Focus is held as a raw pointer, which Container clears through
 * forgetFocusWithin when a subtree holding it leaves.
 */
#include "platform/Stage.h"

#include <algorithm>

#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"

namespace platform {

Stage::Stage(Window* window) : window_(window) {
    stage_ = this;
}

void Stage::setSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Sizes are clamped before the comparison, so setting (-5, 10) when the size is already (0,
    // 10) raises nothing.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Event resized(Event::RESIZE);
    dispatchEvent(resized);
}

void Stage::setFocus(DisplayObject* node) {
    focus_ = node && node != this && node->stage() == this ? node : nullptr;
}

void Stage::forgetFocusWithin(const DisplayObject* subtree) {
    // Walks up from the focused node through its parents; if the subtree is the focus or any
    // ancestor of it, focus falls back to the stage.
    for (const DisplayObject* node = focus_; node; node = node->parent())
        if (node == subtree) {
            focus_ = nullptr;
            return;
        }
}

Container* Stage::hitTarget(double stageX, double stageY) {
    Container* target = targetAt({stageX, stageY}, nullptr);
    return target ? target : this;
}

void Stage::pressPointer(double stageX, double stageY) {
    setPointerPosition(stageX, stageY);
    MouseEvent pressed(MouseEvent::MOUSE_DOWN, stageX, stageY);
    hitTarget(stageX, stageY)->dispatchEvent(pressed);
}

void Stage::key(std::int32_t keyCode, bool down) {
    KeyboardEvent event(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode);
    focus()->dispatchEvent(event);
}

void Stage::broadcastEnterFrame() {
    DisplayObject::broadcastEnterFrame();
}

}  // namespace platform
