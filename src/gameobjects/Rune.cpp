#include "gameobjects/Rune.h"

#include "gameobjects/Monster.h"
#include "gameobjects/SFX.h"
#include "gameobjects/Saga.h"
#include "gameobjects/ViewFactory.h"
#include "platform/Random.h"

namespace torvane::vael::gameobjects {

// Runes are made through make, which counts them by type before the sprite exists. create draws
// the chances in a fixed order: fire first, then blood, then road; each test uses a fresh draw.
// stepOn applies a rune's effect to the torch, health or way runes and destroys the rune.
std::shared_ptr<Rune> Rune::make(std::int32_t x, std::int32_t y, RuneType type) {
    auto rune = std::make_shared<Rune>(Token{}, x, y, type);
    rune->createSprite();
    return rune;
}

Rune::Rune(Token, std::int32_t x_, std::int32_t y_, RuneType type_) : Entity(x_, y_), type(type_) {
    // These per-type counts divide the chances in create and are cleared by reset.
    count[static_cast<std::size_t>(type)] += 1;
}

void Rune::createSprite() {
    sprite = ViewFactory::installed().makeRuneView(std::static_pointer_cast<Rune>(shared_from_this()));
}

void Rune::stepOn() {
    // Keeps the rune alive through destroy, which may drop the list's last reference.
    auto self = shared_from_this();
    switch (type) {
        case RuneType::FIRE:
            Saga::torch->set_value(Saga::torch->get_value() + 20);
            SFX::play("rune_fire");
            break;
        case RuneType::BLOOD:
            Saga::health->set_value(Saga::health->get_value() + 5);
            SFX::play("rune_blood");
            break;
        case RuneType::ROAD:
            Saga::wayRunes->set_value(Saga::wayRunes->get_value() + 1);
            SFX::play("rune_way");
            break;
    }
    destroy();
}

std::shared_ptr<Rune> Rune::create(std::int32_t x, std::int32_t y) {
    const double turn = Saga::turn;
    // With no fire rune yet, a positive turn gives +infinity, so fire comes first. Example: turn
    // 40 with 2 fire runes gives 2 / 2 = 1.0.
    if ((turn / 20.0) / countOf(RuneType::FIRE) > platform::random()) return make(x, y, RuneType::FIRE);
    // Example: 4 monsters and 2 blood runes give 2 * 0.1 = 0.2.
    if (static_cast<double>(Monster::count) / countOf(RuneType::BLOOD) * 0.1 > platform::random()) {
        return make(x, y, RuneType::BLOOD);
    }
    // Above 4 way runes held, no road rune is made; fire and blood were already tried.
    if (Saga::wayRunes->get_value() > 4) return nullptr;
    const double divisor = 5.0 * Saga::level + 15.0;
    // At level 1 the divisor is 20, so turn 40 with one road rune gives 2.0.
    if ((turn / divisor) / countOf(RuneType::ROAD) > platform::random()) return make(x, y, RuneType::ROAD);
    return nullptr;
}

void Rune::reset() {
    count = {};
}

}  // namespace torvane::vael::gameobjects
