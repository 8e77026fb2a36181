#pragma once

#include <cstdint>
#include <memory>

#include "utils/Make.h"
#include "utils/ObjectPool.h"
#include "visuals/EntitySprite.h"
#include "visuals/detail/RuneImage.h"

namespace torvane::vael::gameobjects {
class Rune;
}

namespace torvane::vael::visuals {

// A rune's picture, drawn additively, over which a pale copy grows, trembles and fades at random
// moments for as long as the rune exists. Made with `utils::make<RuneSprite>(rune)`.
class RuneSprite : public EntitySprite {
public:
    // One copy now, the next after a random delay under two seconds; nothing once the rune is
    // out of play or gone.
    virtual void flicker();

    // Held weakly: the rune owns its sprite.
    std::weak_ptr<gameobjects::Rune> rune;
    // The ordinal of the rune's type, which is also its frame in the sheet.
    std::int32_t index = 0;

    // The flicker copies not in use, shared by all rune sprites.
    static inline utils::ObjectPool<detail::RuneImage> pool;

private:
    friend class torvane::utils::Construction;
    explicit RuneSprite(const std::shared_ptr<gameobjects::Rune>& rune);
    void init();
};

}  // namespace torvane::vael::visuals
