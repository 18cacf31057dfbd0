/*
 * Holds the CardSet conversions that allocate, both listing cards in natural order.
 */
#include "core/rules/CardSet.h"

#include <array>

namespace hearts {

std::vector<CardData> CardSet::ToVector() const {
    std::vector<CardData> cards;
    cards.reserve(static_cast<std::size_t>(Size()));
    for (CardData c : *this) {
        cards.push_back(c);
    }
    return cards;
}

std::string CardSet::ToString() const {
    // A set of valid cards never exceeds the deck, so this fixed buffer suffices.
    std::array<CardData, kDeckSize> cards{};
    const int n = CopyTo(cards);
    return CardListText(std::span<const CardData>(cards.data(), static_cast<std::size_t>(n)));
}

} // namespace hearts
