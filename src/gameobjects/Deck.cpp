/*
 * Deals a monster's six cards, two of each kind, one at a time.
 */
#include "gameobjects/Deck.h"

#include "utils/ArrayExtender.h"

namespace torvane::vael::gameobjects {

const std::vector<Card> Deck::full = {Card::WEAK,   Card::WEAK,   Card::NORMAL,
                                      Card::NORMAL, Card::STRONG, Card::STRONG};
const std::vector<Card> Deck::values = {Card::WEAK, Card::NORMAL, Card::STRONG};

Deck::Deck() {
    reset();
}

void Deck::reset() {
    // After the shuffle, the last card is shown and five stay in `cards`.
    cards = utils::ArrayExtender::shuffle(full);
    hand = cards.back();
    cards.pop_back();
    changed.dispatch(hand);
}

void Deck::pull() {
    // On an empty deck the shuffle itself deals the next card, so each cycle shows exactly six.
    if (cards.empty()) {
        reset();
        return;
    }
    hand = cards.back();
    cards.pop_back();
    changed.dispatch(hand);
}

}  // namespace torvane::vael::gameobjects
