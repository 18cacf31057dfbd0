/*
 * Applies the shared legal-play rule to a plain list of table cards, and finds the seat holding
 * the two of clubs.
 */
#include "core/rules/Legal.h"

#include "core/rules/TrickState.h"

#include <stdexcept>

namespace hearts {

CardSet LegalCards(CardSet hand, std::span<const CardData> trick, bool heartsBroken) {
    // Pass the hand before removing its card: at 12 cards the first-trick limits no longer apply.
    return LegalCardsOf(hand, hand.Size() == kHandSize, TrickState::Of(trick), heartsBroken);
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
