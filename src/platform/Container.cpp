/*
 * Keeps the child list and the parent and stage back pointers of display containers, and raises
 * the stage membership events around attaching and detaching. addChildAt() links first and
 * dispatches "addedToStage" afterwards; removeChild() and removeChildAt() share detach(), which
 * dispatches "removedFromStage" before anything is unlinked. Both first list the subtree in
 * pre-order with collect(), and isWithin() walks parent pointers to test membership. Because
 * listeners may move nodes during dispatch, both paths recheck parents and stage pointers after
 * events run. Pointer targeting walks children from the top down.
 */
#include "platform/Container.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Stage.h"

namespace platform {

namespace {
using NodeList = std::vector<std::shared_ptr<DisplayObject>>;

// The subtree in pre-order: the node, then each child's subtree in child order.
void collect(const std::shared_ptr<DisplayObject>& node, NodeList& out) {
    out.push_back(node);
    if (auto* container = dynamic_cast<Container*>(node.get()))
        for (const auto& child : container->children())
            collect(child, out);
}

bool isWithin(const DisplayObject* node, const DisplayObject* root) {
    for (; node; node = node->parent())
        if (node == root) return true;
    return false;
}
}  // namespace

// Children can outlive this container through other shared pointers, so their back pointers are
// cleared to avoid dangling; no events are raised here.
Container::~Container() {
    for (const auto& child : children_) {
        child->parent_ = nullptr;
        if (child->stage_) setStageBelow(*child, nullptr);
    }
}

void Container::setStageBelow(DisplayObject& node, Stage* stage) {
    node.stage_ = stage;
    if (auto* container = dynamic_cast<Container*>(&node))
        for (const auto& child : container->children_)
            setStageBelow(*child, stage);
}

void Container::addChildAt(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) throw std::invalid_argument("addChildAt: null child");
    if (dynamic_cast<Stage*>(child.get())) throw std::invalid_argument("addChildAt: the stage has no parent");
    // isWithin(this, child) is true when the child is this container or one of its ancestors,
    // which would make a cycle.
    if (isWithin(this, child.get())) throw std::invalid_argument("addChildAt: a node cannot hold itself");

    if (child->parent_ == this) {
        // The index counts positions once the child is taken out: with 3 children, index 2 erases
        // it and reinserts it at the top of the remaining 2.
        if (index < 0 || index >= numChildren()) throw std::out_of_range("addChildAt: index out of range");
        children_.erase(std::find(children_.begin(), children_.end(), child));
        children_.insert(children_.begin() + index, child);
        return;
    }
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
    if (child->parent_) {
        // This may run "removedFromStage" listeners of the old parent's stage before the child
        // arrives here.
        child->parent_->removeChild(child.get());
        // A "removedFromStage" listener may have put it somewhere else; that placement stands.
        if (child->parent_) return;
        // Listeners may have removed children of this container meanwhile; the clamp keeps the
        // insert position in range.
        index = std::min(index, numChildren());
    }

    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // Off the stage only the links change; stage pointers stay null and no event is raised.
    if (!stage_) return;

    setStageBelow(*child, stage_);
    NodeList nodes;
    collect(child, nodes);
    for (const auto& node : nodes) {
        // An earlier listener may have taken this node off the stage before its turn.
        if (!node->stage_) continue;
        Event added(Event::ADDED_TO_STAGE);
        node->dispatchEvent(added);
    }
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::shared_ptr<DisplayObject> removed = *it;
    detach(removed);
    return removed;
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: index out of range");
    std::shared_ptr<DisplayObject> removed = children_[static_cast<std::size_t>(index)];
    detach(removed);
    return removed;
}

void Container::detach(const std::shared_ptr<DisplayObject>& child) {
    if (Stage* stage = stage_) {
        NodeList nodes;
        collect(child, nodes);
        for (const auto& node : nodes) {
            // A node still on the stage but moved out of the removed subtree by a listener does
            // not leave with it.
            if (!node->stage_ || !isWithin(node.get(), child.get())) continue;
            Event removed(Event::REMOVED_FROM_STAGE);
            node->dispatchEvent(removed);
        }
        // Listeners may have removed or moved it themselves.
        if (child->parent_ != this) return;
        // Done while the subtree is still attached, so the stage can drop any focus held inside
        // it.
        stage->forgetFocusWithin(child.get());
    }
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    setStageBelow(*child, nullptr);
}

const std::shared_ptr<DisplayObject>& Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("getChildAt: index out of range");
    return children_[static_cast<std::size_t>(index)];
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool Container::contains(const DisplayObject* node) const {
    // isWithin() starts at the node itself, so a container contains itself.
    return node && isWithin(node, this);
}

Rect Container::contentBounds() const {
    Rect box = graphics_.bounds();
    for (const auto& child : children_)
        if (child->visible()) box = unite(box, child->getBounds());
    return box;
}

Container* Container::targetAt(Point parentPoint, Container* /*holder*/) {
    if (!visible()) return nullptr;
    auto local = toLocal(parentPoint);
    if (!local) return nullptr;
    // Reverse order tests the topmost child first, so the last child wins where children overlap.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (Container* target = (*it)->targetAt(*local, this)) return target;
    // The container's own drawing is hit only where no child is.
    return graphics_.contains(*local) ? this : nullptr;
}

}  // namespace platform
