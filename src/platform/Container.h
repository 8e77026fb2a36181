#pragma once

#include <memory>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/Graphics.h"

namespace platform {

// A display node with children (drawn in index order, later ones on top) and its own vector
// drawing underneath them. It owns its children.
//
// Stage membership: when a subtree becomes attached under the stage, "addedToStage" is raised on
// each of its nodes afterwards (subtree root first, then descendants in child order); before a subtree
// is detached from the stage, "removedFromStage" is raised on each of its nodes while `stage()` can
// still be read. The nodes are listed first; one that listeners took off the stage (or out of the
// subtree being removed) before its turn is skipped. Moving a child within its parent raises nothing.
class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    // Adds on top; a node with a parent is first removed from it (re-adding moves it to the top).
    // Returns the child. Throws std::invalid_argument for a null child, the stage, this container or
    // one of its ancestors.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, child && child->parent() == this ? numChildren() - 1 : numChildren());
        return child;
    }
    // Puts the child at `index` (0 = bottom); throws std::out_of_range unless 0 <= index <= numChildren
    // (numChildren - 1 when the child is already here).
    void addChildAt(const std::shared_ptr<DisplayObject>& child, int index);
    // Removes and returns the child; a node that is not a child of this container gives null.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    template <class T>
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<T>& child) {
        return removeChild(child.get());
    }
    // Throws std::out_of_range for an index outside the children.
    std::shared_ptr<DisplayObject> removeChildAt(int index);

    [[nodiscard]] int numChildren() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside the children.
    [[nodiscard]] const std::shared_ptr<DisplayObject>& getChildAt(int index) const;
    // -1 when it is not a child.
    [[nodiscard]] int getChildIndex(const DisplayObject* child) const;
    // Whether `node` is this container or lies anywhere below it.
    [[nodiscard]] bool contains(const DisplayObject* node) const;
    [[nodiscard]] const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    [[nodiscard]] Graphics& graphics() { return graphics_; }
    [[nodiscard]] const Graphics& graphics() const { return graphics_; }

    // Shows a hand cursor over the container; it changes nothing else.
    [[nodiscard]] bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool on) { buttonMode_ = on; }

    // The union of the fills' boxes and of the visible children's bounds.
    [[nodiscard]] Rect contentBounds() const override;

protected:
    [[nodiscard]] bool drawsAt(Point local) const override { return graphics_.contains(local); }
    Container* targetAt(Point parentPoint, Container* holder) override;

private:
    static void setStageBelow(DisplayObject& node, Stage* stage);
    void detach(const std::shared_ptr<DisplayObject>& child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    Graphics graphics_;
    bool buttonMode_ = false;
};

}  // namespace platform
