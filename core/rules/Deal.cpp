#include "core/rules/Deal.h"

#include "core/rules/SeededRandom.h"

#include <stdexcept>

namespace hearts {

DeckOrder NewDeckOrder() {
    DeckOrder deck{};
    for (int i = 0; i < kDeckSize; ++i) {
        deck[static_cast<std::size_t>(i)] = CardData::FromIndex(i);
    }
    return deck;
}

Hands DealFromDeckOrder(std::span<const CardData> deck) {
    if (deck.size() < static_cast<std::size_t>(kDeckSize)) {
        throw std::invalid_argument("Not enough cards");
    }
    Hands hands{};
    std::size_t top = deck.size();
    for (CardSet& hand : hands) {
        for (int k = 0; k < kHandSize; ++k) {
            hand.Add(deck[--top]);
        }
    }
    return hands;
}

Hands DealFromSeed(std::uint64_t seed) {
    SeededRandom random(seed);
    DeckOrder deck = NewDeckOrder();
    ShuffleDeck(deck, random);
    return DealFromDeckOrder(deck);
}

bool IsCompleteDeal(const Hands& hands) {
    CardSet seen;
    for (const CardSet& hand : hands) {
        if (hand.Size() != kHandSize || seen.Intersects(hand)) {
            return false;
        }
        seen |= hand;
    }
    return seen == CardSet::FullDeck();
}

} // namespace hearts
