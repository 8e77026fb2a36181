#pragma once

#include <cstdint>
#include <memory>

#include "gameobjects/Card.h"
#include "gameobjects/MonsterView.h"
#include "pellam/Atlas.h"
#include "pellam/MovieClip.h"
#include "platform/Signal.h"
#include "processes/Tweener.h"
#include "utils/Make.h"
#include "utils/Updater.h"
#include "visuals/EntitySprite.h"

namespace torvane::vael::gameobjects {
class Monster;
}

namespace torvane::vael::visuals {

// A monster showing the card in its hand (a separate set of pictures for the boss), facing the
// hero's column. While the monster is alive it bobs and leaves swirls behind itself; it slides
// one cell when the monster steps and throws a black burst when struck.
// Made with `utils::make<MonsterSprite>(monster)`, once the monster is complete.
class MonsterSprite : public EntitySprite, public gameobjects::MonsterView {
public:
    // Halts a running slide; the sprite's origin goes 3 pixels below the point.
    void place(double x, double y) override;
    // Ends the current bob and the pending swirl.
    void deactivate() override;
    // Shows the monster's hand: frame 2 x card, plus 1 for the boss.
    virtual void onDeckChanged(gameobjects::Card card);
    // Faces the hero's column; in that column the facing stays as it was.
    void turn() override;
    // Slides by (dx, dy) over 0.3 seconds, from wherever a running slide halts.
    void offset(double dx, double dy) override;
    // Facing, swirls, bob and picture for a (new) life; the loops of an earlier life end.
    void respawn() override;
    // A burst of 3 x n black particles toward `dir` in the parent; nothing for n below 1 or
    // without a parent.
    void damage(std::int32_t n, double dir) override;
    // One swirl behind the picture, then the next after random x (children) seconds.
    virtual void swirl();
    // One bob cycle of a second.
    virtual void bounceMore();
    virtual void onBounce(double p);
    virtual void onComplete();

    std::shared_ptr<pellam::MovieClip> image;
    std::shared_ptr<processes::Tweener> movement;
    std::shared_ptr<processes::Tweener> bounce;
    utils::Updater::Listener swirling;
    // Held weakly: the monster owns its sprite.
    std::weak_ptr<gameobjects::Monster> monster;

    // The sheet "monsters" in cells of 12 x 15, cut by the first monster sprite.
    static inline std::shared_ptr<pellam::Atlas> atlas;

private:
    friend class torvane::utils::Construction;
    explicit MonsterSprite(const std::shared_ptr<gameobjects::Monster>& monster);
    void init();
    [[nodiscard]] bool monsterAlive() const;
    [[nodiscard]] std::shared_ptr<MonsterSprite> self();

    platform::Connections subs_;
};

}  // namespace torvane::vael::visuals
