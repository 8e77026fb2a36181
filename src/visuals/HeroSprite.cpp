/*
 * Drives the hero's picture. The constructor cuts the "hero" sheet into a clip centred on the
 * origin with its bottom edge there, and sets up the stand, walk and strike animations. init ties
 * the tick to the stage, so update runs only between being added and being removed; each tick may
 * add a pooled flame at the torch tip before it advances the clip. attack plays the strike picture
 * with a lunge tween and then restores the stand before calling back.
 */
#include "visuals/HeroSprite.h"

#include <cmath>
#include <cstddef>

#include "gameobjects/Saga.h"
#include "pellam/Atlas.h"
#include "platform/Random.h"
#include "processes/Tweener.h"
#include "utils/DisplayObjectExtender.h"
#include "utils/ObservableInt.h"
#include "utils/Updater.h"
#include "visuals/Burst.h"
#include "visuals/FlameParticle.h"

namespace torvane::vael::visuals {

using utils::DisplayObjectExtender;

HeroSprite::HeroSprite() {
    movie = std::make_shared<pellam::MovieClip>(pellam::Atlas::grid("hero", 20, 14));
    DisplayObjectExtender::centerX(*movie);
    DisplayObjectExtender::bottom(*movie);
    addChild(movie);

    aniIdle = pellam::Animation::create({0}, 1);
    // Six frames over MOVEMENT_TIME, 0.05 s each, so one walk cycle per step.
    aniWalk = pellam::Animation::create({1, 2, 3, 4, 5, 6}, MOVEMENT_TIME / 6);
    aniAttack = pellam::Animation::create({7}, 1);
    movie->play(aniIdle);
}

void HeroSprite::init() {
    DisplayObjectExtender::onActivate(*this, self(), &HeroSprite::onStage);
}

std::shared_ptr<HeroSprite> HeroSprite::self() {
    return std::static_pointer_cast<HeroSprite>(shared_from_this());
}

void HeroSprite::onStage(bool added) {
    if (added) {
        tick_ = utils::Updater::get_tick().connect<&HeroSprite::update>(self());
    } else {
        // Off the stage there are no flames and the clip does not advance.
        tick_.disconnect();
    }
}

void HeroSprite::left() {
    // The flames are children, so the whole sprite mirrors, flames included.
    setScaleX(-1);
}

void HeroSprite::right() {
    setScaleX(1);
}

void HeroSprite::walk() {
    movie->play(aniWalk);
}

void HeroSprite::stop() {
    movie->play(aniIdle);
}

void HeroSprite::update(double dt) {
    const double r = platform::random();
    // A torch of 10 gives 0.4 per tick; from 25 on, every tick makes a flame.
    const double chance = gameobjects::Saga::torch->get_value() * 2 / 50.0;
    if (r < chance) {
        auto flame = FlameParticle::pool.get();
        const auto& frames = movie->animation->frames;
        // A curFrame outside the animation's frame list falls back to tile 0.
        const bool inside = movie->curFrame >= 0 && static_cast<std::size_t>(movie->curFrame) < frames.size();
        const std::int32_t id = inside ? frames[static_cast<std::size_t>(movie->curFrame)] : 0;
        // at() throws for a tile id above 7.
        const auto& tip = TORCH.at(static_cast<std::size_t>(id));
        addChild(flame->emit(movie->x() + tip[0], movie->y() + tip[1]));
    }
    // Advanced after the flame, so the flame matches the frame shown this tick.
    movie->update(dt);
}

void HeroSprite::attack(std::function<void()> callback) {
    movie->play(aniAttack);
    processes::Tweener::run(0.2, self(), &HeroSprite::onAttack)
        ->onComplete(self(), [callback = std::move(callback)](HeroSprite& hero) {
            // Recentring removes the lunge offset.
            DisplayObjectExtender::centerX(*hero.movie);
            hero.movie->play(hero.aniIdle);
            callback();
        });
}

void HeroSprite::onAttack(double p) {
    // Recentred on each step so the offset is absolute: p = 0.25 gives +2 px, p = 1 gives +4.
    // Because the sprite is mirrored when facing left, the lunge goes toward the side it faces.
    DisplayObjectExtender::centerX(*movie);
    movie->setX(movie->x() + std::sqrt(p) * 4);
}

void HeroSprite::damage(std::int32_t n, double dir) {
    if (n < 1) return;
    // The clip stands on the origin, so half its height up is the middle of the picture.
    Burst::into(parent(), x(), y() - movie->height() / 2, DAMAGE_COLOR, 3 * n, dir);
}

}  // namespace torvane::vael::visuals
