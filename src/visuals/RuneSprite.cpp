/*
 * Shows a rune as its letter from the shared "runes" sheet, drawn with additive blending, and
 * keeps throwing flickering copies of it while the rune exists. The first RuneImage made cuts the
 * atlas and every later one reuses it. init starts flicker, which adds a pooled copy and tweens it
 * larger, fainter and jittered over half a second, then re-arms itself after a random wait of up
 * to two seconds. The chain ends once the rune is gone or no longer exists.
 */
#include "visuals/RuneSprite.h"

#include "gameobjects/Rune.h"
#include "platform/Random.h"
#include "processes/Tweener.h"
#include "utils/DisplayObjectExtender.h"
#include "utils/Updater.h"

namespace torvane::vael::visuals {

using utils::DisplayObjectExtender;

namespace detail {

namespace {
std::shared_ptr<pellam::Atlas> runeAlphabet() {
    if (!RuneImage::alphabet) RuneImage::alphabet = pellam::Atlas::grid("runes", 7);
    return RuneImage::alphabet;
}
}  // namespace

RuneImage::RuneImage() : MovieClip(runeAlphabet()) {}

}  // namespace detail

RuneSprite::RuneSprite(const std::shared_ptr<gameobjects::Rune>& rune_)
    : rune(rune_), index(static_cast<std::int32_t>(rune_->type)) {
    auto picture = utils::make<detail::RuneImage>();
    picture->setFrame(index);
    DisplayObjectExtender::center(*picture);
    addChild(picture);
    // Set on the sprite, so the additive blending also covers the copies added as children.
    setBlendMode(platform::BlendMode::Add);
}

void RuneSprite::init() {
    flicker();
}

void RuneSprite::flicker() {
    auto r = rune.lock();
    if (!r || !r->exists) return;

    auto copy = pool.get();
    // A pooled copy may still hold an earlier frame, so the frame is set again.
    copy->setFrame(index);
    addChild(copy);
    // The copy's tween holds the copy: it plays out and goes back to the pool even when this
    // sprite is gone meanwhile.
    auto tween = processes::Tweener::run(0.5, [copy](double p) {
        copy->setScaleY(1 + p);
        copy->setScaleX(1 + p);
        copy->setAlpha((1 - p) * 0.5);
        // Recentred each step because the scale changes its size, then jittered by up to ±p
        // pixels.
        DisplayObjectExtender::center(*copy);
        copy->setX(copy->x() + (2 * platform::random() - 1) * p);
        copy->setY(copy->y() + (2 * platform::random() - 1) * p);
    });
    tween->onComplete([copy] {
        if (auto* p = copy->parent()) p->removeChild(copy.get());
        pool.recycle(copy);
    });

    auto self = std::static_pointer_cast<RuneSprite>(shared_from_this());
    // The wait holds the sprite through self and calls flicker again after up to 2 s.
    utils::Updater::wait(platform::random() * 2, self, &RuneSprite::flicker);
}

}  // namespace torvane::vael::visuals
