#include "visuals/Terrain.h"

#include <cstddef>
#include <string>
#include <utility>

#include "gameobjects/Saga.h"
#include "pellam/Atlas.h"
#include "platform/PixelBuffer.h"
#include "platform/Tile.h"
#include "processes/Tweener.h"

namespace torvane::vael::visuals {

using gameobjects::Land;
using gameobjects::Saga;

namespace {

constexpr int WALL_TILE = 0;
constexpr int FLOOR_TILE = 1;

std::string tileImageOf(std::int32_t level) {
    if (level == 2) return "wood2";
    if (level == 3) return "wood3";
    return "wood1";
}

}  // namespace

Terrain::Terrain(std::shared_ptr<Land> model)
    : model_(std::move(model)), w_(model_->width()), h_(model_->height()) {
    auto tiles = pellam::Atlas::create(tileImageOf(Saga::level));
    tiles->addRect({0, 0, WALL, WALL});
    tiles->addRect({WALL, 0, TILE, TILE});

    ground_ = std::make_shared<platform::TileMap>(w_ * TILE, h_ * TILE, tiles, false);
    for (std::int32_t r = 0; r < h_; ++r) {
        for (std::int32_t c = 0; c < w_; ++c)
            ground_->addTile(std::make_shared<platform::Tile>(FLOOR_TILE, c * TILE, r * TILE));
    }
    addChild(ground_);

    // One pixel per cell; drawn smoothed at 16 x, it bleeds about half a cell into the floor.
    ssao_ = std::make_shared<platform::Image>(std::make_shared<platform::PixelBuffer>(w_, h_, true, 0),
                                              platform::PixelSnapping::Auto, true);
    ssao_->setScaleX(TILE);
    ssao_->setScaleY(TILE);
    ssao_->setBlendMode(platform::BlendMode::Multiply);
    ssao_->setY(OFFSET);
    addChild(ssao_);

    walls_ = addChild(std::make_shared<platform::TileMap>(w_ * TILE, h_ * TILE, tiles, false));
    entities_ = addChild(std::make_shared<platform::Container>());
}

void Terrain::update() {
    walls_->removeTiles();
    const Land::Grid& values = model_->getValues();
    platform::PixelBuffer& shadow = *ssao_->buffer();
    shadow.lock();
    // Row by row from the top, so a lower wall's crown covers the foot of the wall above it.
    for (std::int32_t r = 0; r < h_; ++r) {
        for (std::int32_t c = 0; c < w_; ++c) {
            // Cells missing from a short grid count as wall.
            const bool wall = Land::cellOf(values, c, r) == 0;
            if (wall)
                walls_->addTile(std::make_shared<platform::Tile>(WALL_TILE, c * TILE - 2, r * TILE - 4));
            shadow.setPixel32(c, r, wall ? SHADOW : 0);
        }
    }
    shadow.unlock();

    while (entities_->numChildren() > 0)
        entities_->removeChildAt(entities_->numChildren() - 1);
    // Placing a sprite may change the list; it is read again each time.
    for (std::size_t i = 0; i < Saga::entities.size(); ++i) {
        const auto e = Saga::entities[i];
        if (e) placeEntity(*e);
    }
}

void Terrain::scroll(std::int32_t dx, std::int32_t dy, std::function<void()> callback) {
    for (std::size_t i = 0; i < Saga::entities.size(); ++i) {
        const auto e = Saga::entities[i];
        if (!e || !e->sprite) continue;
        const auto node = e->sprite->node();
        // Entities made during this step already stand on cells of the scrolled grid.
        if (node && !node->parent()) placeEntity(*e, -dx, -dy);
    }
    const double x0 = x();
    const double y0 = y();
    auto self = std::static_pointer_cast<Terrain>(shared_from_this());
    processes::Tweener::run(SCROLL_TIME, self, [x0, y0, dx, dy](Terrain& view, double p) {
        view.setX(x0 + dx * p);
        view.setY(y0 + dy * p);
    })->onComplete(self, [callback = std::move(callback)](Terrain&) {
        if (callback) callback();
    });
}

void Terrain::placeEntity(const gameobjects::Entity& e, double dx, double dy) {
    if (!e.sprite) return;
    auto node = e.sprite->node();
    if (!node) return;
    e.sprite->place(TILE * e.x + TILE / 2 + dx, TILE * e.y + TILE / 2 + dy);
    entities_->addChild(std::move(node));
}

}  // namespace torvane::vael::visuals
