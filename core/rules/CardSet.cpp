#include "core/rules/CardSet.h"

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
    std::string text;
    for (CardData c : *this) {
        text += c.ToString();
        text += ',';
    }
    return text;
}

} // namespace hearts
