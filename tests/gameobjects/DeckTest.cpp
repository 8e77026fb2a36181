/*
 * Checks how a Deck deals. Building a Deck shuffles a set of six cards, using one scripted random
 * draw per card, shows one card in hand and leaves five. Each pull shows the next card, and a pull
 * on an empty deck shuffles a full new set. ScopedRandom supplies the draws and reports how many
 * were used, so the tests also pin down exactly when the deck takes randomness.
 */
#include "gameobjects/Deck.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/ScriptedRandom.h"

using testing_support::ScopedRandom;
using torvane::vael::gameobjects::Card;
using torvane::vael::gameobjects::Deck;

namespace {

TEST(DeckTest, ANewDeckShowsTheLastShuffledCard) {
    struct Case {
        double draw;
        Card hand;
        std::vector<Card> left;
    };
    const Case cases[] = {
        // every card inserted in front: the set comes out reversed
        {0.0, Card::WEAK, {Card::STRONG, Card::STRONG, Card::NORMAL, Card::NORMAL, Card::WEAK}},
        // every card appended: the set keeps its order
        {0.999, Card::STRONG, {Card::WEAK, Card::WEAK, Card::NORMAL, Card::NORMAL, Card::STRONG}},
    };
    for (const auto& c : cases) {
        // Six equal draws, one per card of the set. left() being zero proves that building a deck
        // takes exactly six draws.
        ScopedRandom random(std::vector<double>(6, c.draw));
        Deck deck;
        EXPECT_EQ(deck.hand, c.hand) << c.draw;
        EXPECT_EQ(deck.cards, c.left) << c.draw;
        EXPECT_EQ(random->left(), 0u);
    }
}

TEST(DeckTest, ACycleShowsEveryCardTwiceThenReshuffles) {
    std::vector<double> draws = {0.1, 0.7,  0.3, 0.9, 0.5,  0.2,   // first cycle
                                 0.8, 0.05, 0.6, 0.4, 0.95, 0.3};  // second
    ScopedRandom random(draws);
    Deck deck;
    std::vector<Card> shown{deck.hand};
    // Each listener must find the new card already in deck.hand, so the changed signal has to fire
    // after hand is set.
    deck.changed.add(platform::Slot<Card>::fn([&](Card c) {
        shown.push_back(c);
        EXPECT_EQ(c, deck.hand);
    }));

    for (int i = 0; i < 5; ++i)
        deck.pull();
    EXPECT_TRUE(deck.cards.empty());
    // Five pulls empty the deck without any draw, so all randomness is spent by the shuffle at
    // construction.
    EXPECT_EQ(random->drawn(), 6u) << "no draw within a cycle";
    deck.pull();
    EXPECT_EQ(random->drawn(), 12u) << "the sixth pull shuffles a full set";
    EXPECT_EQ(deck.cards.size(), 5u);
    for (int i = 0; i < 5; ++i)
        deck.pull();

    ASSERT_EQ(shown.size(), 12u);
    // Twelve shown cards are the initial hand plus eleven pulls. Each run of six must hold two of
    // each card.
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::map<Card, int> seen;
        for (int i = 0; i < 6; ++i)
            seen[shown[cycle * 6 + i]]++;
        EXPECT_EQ(seen, (std::map<Card, int>{{Card::WEAK, 2}, {Card::NORMAL, 2}, {Card::STRONG, 2}}))
            << cycle;
    }
}

}  // namespace
