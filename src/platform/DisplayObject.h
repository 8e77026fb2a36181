#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"
#include "platform/Matrix.h"

namespace platform {

class Container;
class Stage;

enum class BlendMode { Normal, Add, Multiply };

// A node of the display tree. Nodes live in std::shared_ptr: a container owns its children, while
// `parent` and `stage` are plain back pointers the tree keeps up to date (null when detached).
//
// Measured size: width()/height() are the size of the node's bounds in its parent's coordinates,
// i.e. its content box (contentBounds()) taken through its own matrix as an axis-aligned box.
// A node's own `visible` does not change its own size; its container leaves it out.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() { ++live_; }
    ~DisplayObject() override;

    // Nodes that exist now, anywhere: long runs check with it that nothing piles up.
    [[nodiscard]] static std::size_t liveCount() { return live_; }

    [[nodiscard]] double x() const { return x_; }
    void setX(double x) { x_ = x; }
    [[nodiscard]] double y() const { return y_; }
    void setY(double y) { y_ = y; }
    // A negative scale mirrors the node and its children.
    [[nodiscard]] double scaleX() const { return scaleX_; }
    void setScaleX(double scaleX) { scaleX_ = scaleX; }
    [[nodiscard]] double scaleY() const { return scaleY_; }
    void setScaleY(double scaleY) { scaleY_ = scaleY; }
    // Degrees, clockwise.
    [[nodiscard]] double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    // Multiplied down the tree when drawn; ignored by pointer targeting.
    [[nodiscard]] double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    // An invisible node and its subtree are neither drawn, measured by their container, nor hit.
    [[nodiscard]] bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] Container* parent() const { return parent_; }
    // The stage this node is attached under, or null.
    [[nodiscard]] Stage* stage() const { return stage_; }

    [[nodiscard]] double width() const { return getBounds().width; }
    [[nodiscard]] double height() const { return getBounds().height; }
    // Sets scaleX so that the unrotated width becomes `width` (negative mirrors); does nothing when
    // the content has no width. Rotation is not taken into account. Tile maps differ (TileMap.h).
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    // The content box in the node's own coordinates; empty (0 x 0) when it draws nothing.
    [[nodiscard]] virtual Rect contentBounds() const { return {}; }
    // The content box in the coordinates of `targetSpace`; null means the parent's coordinates.
    // The box is mapped once, from this node's space to the target's, as an axis-aligned box.
    [[nodiscard]] Rect getBounds(const DisplayObject* targetSpace = nullptr) const;

    // From own coordinates to the parent's.
    [[nodiscard]] Matrix localMatrix() const;
    // From own coordinates to those of the tree's root (the stage's, when attached).
    [[nodiscard]] Matrix concatenatedMatrix() const;

    // The stage's pointer position in this node's coordinates; 0 when the node is not on a stage
    // or is squashed to nothing (a zero scale somewhere above it).
    [[nodiscard]] double mouseX() const { return mouse().x; }
    [[nodiscard]] double mouseY() const { return mouse().y; }

    // A bubbling event then passes up through every ancestor (fixed before the first listener runs).
    void dispatchEvent(Event& event) override;

protected:
    // Whether the node's own drawing covers a point given in its own coordinates.
    [[nodiscard]] virtual bool drawsAt(Point /*local*/) const { return false; }
    // The pointer target for a point in the parent's coordinates: `holder` (the parent container)
    // when this node's content is there; containers look into their children. Null when missed.
    virtual Container* targetAt(Point parentPoint, Container* holder);
    // Turns the point into own coordinates; nothing when the node is squashed to nothing.
    [[nodiscard]] std::optional<Point> toLocal(Point parentPoint) const;

    void listenersChanged(std::string_view type) override;

private:
    friend class Container;
    friend class Stage;

    [[nodiscard]] Point mouse() const;
    // "enterFrame" goes to every node listening for it, on the stage or not.
    static void broadcastEnterFrame();

    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    BlendMode blendMode_ = BlendMode::Normal;
    std::string name_;
    Container* parent_ = nullptr;
    Stage* stage_ = nullptr;
    bool hearsFrames_ = false;
    static inline std::size_t live_ = 0;
};

}  // namespace platform
