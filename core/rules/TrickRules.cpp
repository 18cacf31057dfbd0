/*
 * Finds a trick's winner by replacing the best card only with a higher one of the led suit, in
 * play order or by seat.
 */
#include "core/rules/TrickRules.h"

namespace hearts {

int WinningPlayIndex(std::span<const CardData> plays) {
    const Suits led = plays.front().Suit;
    int best = 0;
    for (int i = 1; i < static_cast<int>(plays.size()); ++i) {
        const CardData& c = plays[static_cast<std::size_t>(i)];
        if (c.Suit == led && c.Rank > plays[static_cast<std::size_t>(best)].Rank) {
            best = i;
        }
    }
    return best;
}

int TrickWinner(std::span<const CardData, kSeatCount> cardsBySeat, int leader) {
    const Suits led = cardsBySeat[static_cast<std::size_t>(leader)].Suit;
    // Starting at the leader keeps best on a led-suit card, so ranks compare within one suit
    // although the scan begins at seat 0.
    int best = leader;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const CardData& c = cardsBySeat[static_cast<std::size_t>(seat)];
        if (c.Suit == led && c.Rank > cardsBySeat[static_cast<std::size_t>(best)].Rank) {
            best = seat;
        }
    }
    return best;
}

} // namespace hearts
