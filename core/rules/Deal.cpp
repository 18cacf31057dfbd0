#include "core/rules/Deal.h"

#include "core/rules/SeededRandom.h"

#include <array>
#include <cstdint>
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

namespace {

// A fresh deck as the bit numbers of its cards in CardSet: the shuffle moves the same places, and
// dealing a card is one OR.
constexpr std::array<std::uint8_t, kDeckSize> NewDeckBits() {
    std::array<std::uint8_t, kDeckSize> deck{};
    for (int i = 0; i < kDeckSize; ++i) {
        deck[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(CardSet::BitOf(CardData::FromIndex(i)));
    }
    return deck;
}

} // namespace

Hands DealFromSeed(std::uint64_t seed) {
    SeededRandom random(seed);
    std::array<std::uint8_t, kDeckSize> deck = NewDeckBits();
    ShuffleDeck(deck, random);
    // Blocks from the top, as DealFromDeckOrder deals.
    Hands hands{};
    std::size_t top = deck.size();
    for (CardSet& hand : hands) {
        std::uint64_t bits = 0;
        for (int k = 0; k < kHandSize; ++k) {
            bits |= std::uint64_t{1} << deck[--top];
        }
        hand = CardSet::FromBits(bits);
    }
    return hands;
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
