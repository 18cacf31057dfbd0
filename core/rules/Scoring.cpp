/*
 * Adds up penalty cards and rewrites the four hand scores after a moon.
 */
#include "core/rules/Scoring.h"

namespace hearts {

int PenaltyPoints(std::span<const CardData> cards) {
    int points = 0;
    for (const CardData& c : cards) {
        if (c.IsHearts()) {
            points += 1;
        } else if (c.IsQueenSpades()) {
            points += kQueenOfSpadesPoints;
        }
    }
    return points;
}

void ApplyShootTheMoon(std::span<int, kSeatCount> scores, std::span<const int, kSeatCount> heartsCollected) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        // Any nonzero count marks a shooter, so one seat must hold all the hearts: 26, 0, 0, 0
        // becomes 0, 26, 26, 26.
        if (heartsCollected[i] != 0) {
            scores[i] -= kMoonPoints;
        } else {
            scores[i] = kMoonPoints;
        }
    }
}

} // namespace hearts
