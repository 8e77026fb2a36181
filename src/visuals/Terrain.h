#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gameobjects/Entity.h"
#include "gameobjects/Land.h"
#include "platform/Container.h"
#include "platform/Image.h"
#include "platform/TileMap.h"
#include "utils/Make.h"

namespace torvane::vael::visuals {

// The maze of the play screen: a floor tile under every cell, a wall tile on every wall cell, a
// soft shadow the walls cast on the floor, and the sprites of the runes and monsters at their
// cells. It reads the run's maze and entity list and never changes them.
//
// Cell (c, r) covers pixels 16c..16c + 16 and 16r..16r + 16. Wall tiles are 20 x 20, standing 2 px
// out of their cell on each side and 4 px above it; the shadow layer lies 2 px lower than the
// walls, so the view measures w·16 x (h·16 + 2).
class Terrain : public platform::Container {
public:
    static constexpr std::int32_t TILE = 16;
    static constexpr std::int32_t WALL = 20;
    static constexpr std::int32_t GROUND = 3;
    static constexpr std::uint32_t SHADOW = 0xFF665577;
    static constexpr std::int32_t OFFSET = 2;
    static constexpr double SCROLL_TIME = 0.3;

    // Redraws the walls and the shadow from the maze and stacks the sprites of `Saga::entities` in
    // list order (anything else in the entity layer goes).
    virtual void update();
    // Slides the view by (dx, dy) pixels over SCROLL_TIME, then calls `callback`. Sprites not yet
    // shown are first placed where their cell lies in the picture before the slide.
    virtual void scroll(std::int32_t dx, std::int32_t dy, std::function<void()> callback);
    // Puts the entity's sprite at its cell centre plus (dx, dy), on top of the entity layer. An
    // entity whose sprite shows nothing is left out.
    virtual void placeEntity(const gameobjects::Entity& e, double dx = 0, double dy = 0);

    [[nodiscard]] const std::shared_ptr<gameobjects::Land>& model() const { return model_; }
    [[nodiscard]] std::int32_t w() const { return w_; }
    [[nodiscard]] std::int32_t h() const { return h_; }
    [[nodiscard]] const std::shared_ptr<platform::TileMap>& ground() const { return ground_; }
    [[nodiscard]] const std::shared_ptr<platform::Image>& ssao() const { return ssao_; }
    [[nodiscard]] const std::shared_ptr<platform::TileMap>& walls() const { return walls_; }
    [[nodiscard]] const std::shared_ptr<platform::Container>& entities() const { return entities_; }

private:
    friend class torvane::utils::Construction;
    // Made with `utils::make`: the slide's tween is bound to the view. The tile image is chosen by
    // `Saga::level`.
    explicit Terrain(std::shared_ptr<gameobjects::Land> model);

    std::shared_ptr<gameobjects::Land> model_;
    std::int32_t w_;
    std::int32_t h_;
    std::shared_ptr<platform::TileMap> ground_;
    std::shared_ptr<platform::Image> ssao_;
    std::shared_ptr<platform::TileMap> walls_;
    std::shared_ptr<platform::Container> entities_;
};

}  // namespace torvane::vael::visuals
