/*
 * Turns short card text into one card, an ordered list or a set. Cards is built on CardList and
 * CardList on Card, so a bad word throws in all three.
 */
#pragma once

// Helpers for writing card positions in tests as text: "C2 D10 SQ".

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hearts::test {

inline CardData Card(std::string_view text) {
    const auto card = ParseCard(text);
    if (!card) {
        throw std::invalid_argument("bad card text in test: " + std::string(text));
    }
    return *card;
}

inline std::vector<CardData> CardList(const std::string& text) {
    std::vector<CardData> cards;
    std::istringstream in(text);
    std::string word;
    // Splits on any whitespace, so an empty string gives an empty list.
    while (in >> word) {
        cards.push_back(Card(word));
    }
    return cards;
}

// A set drops the order, so use CardList where the led card matters.
inline CardSet Cards(const std::string& text) {
    const std::vector<CardData> cards = CardList(text);
    return CardSet::OfCards(cards);
}

} // namespace hearts::test
