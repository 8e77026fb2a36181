#pragma once

#include <memory>

#include "gameobjects/EntityView.h"
#include "platform/Container.h"

namespace torvane::vael::visuals {

// The sprite of an entity that stands on a cell (a rune or a monster): a container that the
// terrain view stacks in its entity layer and puts on the entity's cell.
class EntitySprite : public platform::Container, public virtual gameobjects::EntityView {
public:
    // The point unchanged, in the parent's coordinates.
    void place(double x, double y) override;
    virtual void deactivate() {}

    void detach() override;
    std::shared_ptr<platform::DisplayObject> node() override { return shared_from_this(); }
};

}  // namespace torvane::vael::visuals
