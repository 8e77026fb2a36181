#pragma once

#include <vector>

#include "gameobjects/Card.h"
#include "platform/Signal.h"

namespace torvane::vael::gameobjects {

// A monster's six cards. Each shuffled set is shown card by card; when none is left the next
// draw shuffles a full set again.
class Deck {
public:
    // Shuffles and already shows the first card.
    Deck();
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    // A new cycle: six shuffle draws, then shows its first card.
    void reset();
    // Shows the next card, reshuffling when the cycle is used up.
    void pull();

    // The cards not yet shown in this cycle, drawn from the end.
    std::vector<Card> cards;
    Card hand = Card::WEAK;
    // The new hand, on every draw.
    platform::Signal<Card> changed;

    static const std::vector<Card> full;
    static const std::vector<Card> values;
};

}  // namespace torvane::vael::gameobjects
