#include "platform/DisplayObject.h"

#include <algorithm>
#include <vector>

#include "platform/Container.h"
#include "platform/Stage.h"

namespace platform {

namespace {
// Nodes with an "enterFrame" listener, in the order they started listening. Non-owning: a node
// leaves the list when it stops listening or is destroyed. Never freed, so that nodes held by
// other statics can still leave it during static destruction.
std::vector<DisplayObject*>& frameListeners() {
    static auto* nodes = new std::vector<DisplayObject*>;
    return *nodes;
}

void forget(std::vector<DisplayObject*>& nodes, DisplayObject* node) {
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
}
}  // namespace

DisplayObject::~DisplayObject() {
    --live_;
    if (hearsFrames_) forget(frameListeners(), this);
}

void DisplayObject::setWidth(double width) {
    double content = contentBounds().width;
    if (content > 0) setScaleX(width / content);
}

void DisplayObject::setHeight(double height) {
    double content = contentBounds().height;
    if (content > 0) setScaleY(height / content);
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Rect box = contentBounds();
    if (targetSpace == this) return box;
    if (targetSpace == nullptr || targetSpace == parent_) return localMatrix().transformBounds(box);
    auto fromTarget = targetSpace->concatenatedMatrix().inverse();
    if (!fromTarget) return {};
    return concatenatedMatrix().concat(*fromTarget).transformBounds(box);
}

Matrix DisplayObject::localMatrix() const {
    return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        m.concat(p->localMatrix());
    return m;
}

Point DisplayObject::mouse() const {
    if (!stage_) return {};
    auto toOwn = concatenatedMatrix().inverse();
    if (!toOwn) return {};
    return toOwn->transformPoint(stage_->pointer());
}

void DisplayObject::dispatchEvent(Event& event) {
    if (!event.bubbles()) {
        EventDispatcher::dispatchEvent(event);
        return;
    }
    // Listeners may rearrange or drop the tree meanwhile: the path is fixed now and kept alive.
    std::vector<DisplayObject*> path;
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (DisplayObject* node = this; node; node = node->parent_) {
        path.push_back(node);
        if (auto owned = node->weak_from_this().lock()) keep.push_back(std::move(owned));
    }
    setTarget(event, this);
    for (DisplayObject* node : path)
        node->notifyListeners(event);
}

Container* DisplayObject::targetAt(Point parentPoint, Container* holder) {
    if (!visible_) return nullptr;
    auto local = toLocal(parentPoint);
    return local && drawsAt(*local) ? holder : nullptr;
}

std::optional<Point> DisplayObject::toLocal(Point parentPoint) const {
    auto toOwn = localMatrix().inverse();
    if (!toOwn) return std::nullopt;
    return toOwn->transformPoint(parentPoint);
}

void DisplayObject::listenersChanged(std::string_view type) {
    if (type != Event::ENTER_FRAME) return;
    bool hears = hasEventListener(Event::ENTER_FRAME);
    if (hears == hearsFrames_) return;
    hearsFrames_ = hears;
    if (hears) {
        frameListeners().push_back(this);
    } else {
        forget(frameListeners(), this);
    }
}

void DisplayObject::broadcastEnterFrame() {
    const std::vector<DisplayObject*> snapshot = frameListeners();
    for (DisplayObject* node : snapshot) {
        // Skip nodes destroyed or silenced by an earlier listener (checked before touching them).
        const auto& live = frameListeners();
        if (std::find(live.begin(), live.end(), node) == live.end()) continue;
        auto keep = node->weak_from_this().lock();
        Event event(Event::ENTER_FRAME);
        node->dispatchEvent(event);
    }
}

}  // namespace platform
