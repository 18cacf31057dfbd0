#include "core/rules/Legal.h"

#include <stdexcept>

namespace hearts {

CardSet LegalCards(CardSet hand, std::span<const CardData> trick, bool heartsBroken) {
    const bool firstTrick = hand.Size() == kHandSize;
    CardSet legal;
    if (trick.empty()) {
        if (firstTrick && hand.Contains(kTwoOfClubs)) {
            return CardSet{kTwoOfClubs};
        }
        legal = heartsBroken ? hand : hand.WithoutSuit(Suits::HEARTS);
    } else {
        legal = hand.OfSuit(trick.front().Suit);
    }
    if (legal.Empty() && firstTrick) {
        legal = hand.WithoutSuit(Suits::HEARTS).Without(kQueenOfSpades);
    }
    if (legal.Empty()) {
        legal = hand;
    }
    return legal;
}

int TwoOfClubsPosition(std::span<const CardSet, kSeatCount> hands) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (hands[static_cast<std::size_t>(seat)].Contains(kTwoOfClubs)) {
            return seat;
        }
    }
    throw std::invalid_argument("No player has the Two of Clubs");
}

} // namespace hearts
