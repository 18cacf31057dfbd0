#pragma once
// SeatMemory: what one seat has seen of the hand in progress: every card played, by whom and in
// order, and the three cards it passed and to whom. The Hard player and the hint search on it.
//
// Observations carry the seat's hand record (Player::Data): a new record is a new hand, and the
// memory starts again. A hand resumed from a save starts from a record seen for the first time with
// tricks already gone: those tricks are unknown and the view says so.

#include "core/rules/CardSet.h"
#include "core/rules/HandSimulator.h"
#include "core/rules/HardView.h"

#include <span>
#include <vector>

namespace hearts {

class SeatMemory {
public:
    // `handRecord` names the hand the play belongs to (never dereferenced).
    void Saw(const void* handRecord, int seat, const CardData& card);
    void Passed(const void* handRecord, int receiver, CardSet cards);

    // The seat's view of its decision. `hand` is its hand now and `trick` the cards on the table;
    // what the memory holds that does not fit them is dropped (and the history marked incomplete).
    HardView ViewOf(const void* handRecord, int seat, CardSet hand, std::span<const CardData> trick,
                    bool heartsBroken) const;

    const std::vector<PlayRecord>& Plays() const { return plays_; }

private:
    void Follow(const void* handRecord);

    const void* record_ = nullptr;
    std::vector<PlayRecord> plays_;
    int passedTo_ = -1;
    CardSet passed_;
};

} // namespace hearts
