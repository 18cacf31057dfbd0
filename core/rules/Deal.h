#pragma once

// Building a deck order, shuffling it and dealing it out in blocks, as the deck does.

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace hearts {

using Hands = std::array<CardSet, kSeatCount>;     // indexed by seat
using DeckOrder = std::array<CardData, kDeckSize>; // the LAST element is the top card

// Clubs two … hearts ace: the order of a freshly created deck.
DeckOrder NewDeckOrder();

// Fisher–Yates shuffle. `nextInt(n)` must return a uniform whole number in [0, n). Exactly 51
// draws are made, in this order: for i = 51 down to 1, j = nextInt(i + 1), then deck[i] and
// deck[j] are swapped. Any element type shuffles the same way (a deck of card bit numbers included).
template <class Card, std::size_t N, class NextInt>
void ShuffleDeck(std::array<Card, N>& deck, NextInt&& nextInt) {
    for (int i = static_cast<int>(N) - 1; i > 0; --i) {
        const int j = nextInt(i + 1);
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(j)]);
    }
}

// A fresh deal of 13 to each seat by blocks from the top: seat 0 (South) receives the top 13 cards
// (the last 13 elements), seat 1 the next 13, and so on. Throws std::invalid_argument("Not enough
// cards") when the span holds fewer than 52 cards.
Hands DealFromDeckOrder(std::span<const CardData> deck);

// NewDeckOrder, ShuffleDeck with SeededRandom(seed), DealFromDeckOrder.
Hands DealFromSeed(std::uint64_t seed);

// Four disjoint hands of 13 cards covering the deck.
bool IsCompleteDeal(const Hands& hands);

} // namespace hearts
