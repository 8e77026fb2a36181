/*
 * Shows a monster and ties the picture's loops to its life. The sprite holds the monster weakly
 * and checks it on each use. init connects to the monster's deck and runs respawn, which clears
 * earlier loops, turns the sprite, then starts the swirl chain and the bob. Both chains re-arm
 * only while the monster is alive, so they stop by themselves after its death; deactivate cuts
 * them sooner. place and offset move the sprite, while the bob moves only the inner clip.
 */
#include "visuals/MonsterSprite.h"

#include <cmath>
#include <numbers>

#include "gameobjects/Monster.h"
#include "gameobjects/Saga.h"
#include "platform/Random.h"
#include "utils/DisplayObjectExtender.h"
#include "visuals/Burst.h"
#include "visuals/MonsterSwirl.h"

namespace torvane::vael::visuals {

using gameobjects::Monster;
using processes::Tweener;
using utils::Updater;

MonsterSprite::MonsterSprite(const std::shared_ptr<Monster>& monster_) : monster(monster_) {
    // All sprites share one atlas, cut once.
    if (!atlas) atlas = pellam::Atlas::grid("monsters", 12, 15);
    image = std::make_shared<pellam::MovieClip>(atlas);
    utils::DisplayObjectExtender::centerX(*image);
    addChild(image);
}

void MonsterSprite::init() {
    // If the monster is already gone, nothing is connected, and onDeckChanged is never called from
    // a signal.
    if (auto m = monster.lock()) subs_ += m->deck.changed.connect<&MonsterSprite::onDeckChanged>(self());
    respawn();
}

std::shared_ptr<MonsterSprite> MonsterSprite::self() {
    return std::static_pointer_cast<MonsterSprite>(shared_from_this());
}

bool MonsterSprite::monsterAlive() const {
    auto m = monster.lock();
    return m && m->isAlive();
}

void MonsterSprite::place(double x, double y) {
    if (movement) movement->stop();
    setX(x);
    setY(y + 3);
}

void MonsterSprite::deactivate() {
    if (bounce) bounce->stop();
    if (swirling) Updater::cancel(swirling);
}

void MonsterSprite::onDeckChanged(gameobjects::Card /*card*/) {
    auto m = monster.lock();
    if (!m) return;
    // Only the monster held in Monster::boss gets the boss pictures.
    const bool isBoss = Monster::boss == m;
    // Hand 3 on the boss shows frame 7.
    image->setFrame(2 * static_cast<std::int32_t>(m->deck.hand) + (isBoss ? 1 : 0));
}

void MonsterSprite::turn() {
    auto m = monster.lock();
    if (!m) return;
    if (m->x < gameobjects::Saga::centerx) {
        image->setScaleX(1);
    } else if (m->x > gameobjects::Saga::centerx) {
        image->setScaleX(-1);
    }
    // Mirrored, x becomes +width/2, so the picture stays centred: a width of 12 gives x = 6.
    image->setX(-image->width() / 2 * image->scaleX());
}

void MonsterSprite::offset(double dx, double dy) {
    if (movement) movement->stop();
    // The start is read after the stop, so the slide is relative to where the last one halted.
    const double x0 = x();
    const double y0 = y();
    movement = Tweener::run(0.3, self(), [x0, y0, dx, dy](MonsterSprite& s, double p) {
        s.setX(x0 + dx * p);
        s.setY(y0 + dy * p);
    });
}

void MonsterSprite::respawn() {
    // A boss back within a second of leaving the view would otherwise run two bobs out of step
    // and two swirl chains.
    deactivate();
    turn();
    swirl();
    bounceMore();
    // The card argument is ignored; the current hand is read again.
    if (auto m = monster.lock()) onDeckChanged(m->deck.hand);
}

void MonsterSprite::damage(std::int32_t n, double dir) {
    if (n < 1) return;
    // image->y() is negative, above the origin, so this is the middle of the picture.
    Burst::into(parent(), x(), y() + image->y() + image->height() / 2, 0x000000, 3 * n, dir);
}

void MonsterSprite::swirl() {
    // After death the chain stops here.
    if (!monsterAlive()) return;
    auto s = MonsterSwirl::pool.get();
    // x within half a width either side, and y from the picture's height above the origin down to
    // it.
    s->setX((platform::random() - 0.5) * image->width());
    s->setY((platform::random() - 1) * image->height());
    // Index 0 puts the swirl behind the picture.
    addChildAt(s, 0);
    s->run();
    // The wait is up to one second per child, 5 children give up to 5 s, so more swirls come more
    // slowly.
    swirling = Updater::wait(platform::random() * numChildren(), self(), &MonsterSprite::swirl);
}

void MonsterSprite::bounceMore() {
    auto me = self();
    bounce = Tweener::run(1, me, &MonsterSprite::onBounce);
    // The end of each cycle starts the next one through onComplete.
    bounce->onComplete<&MonsterSprite::onComplete>(me);
}

void MonsterSprite::onBounce(double p) {
    // With a height of 15, y runs from −17 at p = 0 to −19 at p = 0.5 and back: a 2 pixel bob.
    image->setY(-2 * (std::sin(p * std::numbers::pi) + 1) - image->height());
}

void MonsterSprite::onComplete() {
    if (monsterAlive()) bounceMore();
}

}  // namespace torvane::vael::visuals
