#pragma once
// What a match record must satisfy to have come from real play, beyond the shape of its members.
// In the hand being played a card is either still held or already taken (never both, never
// neither): the 13 hearts, the queen and the jack of diamonds add up across the four seats, and each
// seat's points are what it took (a moon shot included). In every hand no card is taken twice, the
// badges agree with what was taken, a moon shooter took every heart and the queen, no cards are
// held once the hand is over, and the totals follow from the hand scores. The reader refuses a
// record that breaks any of it, and whatever the game writes keeps to it.

#include <optional>
#include <string>

namespace hearts {

class HeartsData;

class MatchRecordRules {
public:
    // Nothing when `record` is consistent, else what is wrong (for the debug log). The record must
    // already have one history per seat of equal length.
    static std::optional<std::string> Violation(const HeartsData& record);
};

} // namespace hearts
