/*
 * Remembers the plays and the pass of one hand and turns them into a HardView. Saw and Passed go
 * through Follow, which empties the memory when the record's address changes, so the address
 * serves purely as the hand's identity. ViewOf hands out past tricks only where the memory agrees
 * with the table it is given.
 */
#include "core/SeatMemory.h"

namespace hearts {

void SeatMemory::Follow(const void* handRecord) {
    if (handRecord != record_) {
        record_ = handRecord;
        plays_.clear();
        passedTo_ = -1;
        passed_ = CardSet();
    }
}

void SeatMemory::Saw(const void* handRecord, int seat, const CardData& card) {
    Follow(handRecord);
    if (plays_.size() < static_cast<std::size_t>(kDeckSize)) {
        plays_.push_back(PlayRecord{seat, card});
    }
}

void SeatMemory::Passed(const void* handRecord, int receiver, CardSet cards) {
    Follow(handRecord);
    passedTo_ = receiver;
    passed_ = cards;
}

HardView SeatMemory::ViewOf(const void* handRecord, int seat, CardSet hand, std::span<const CardData> trick,
                            bool heartsBroken) const {
    HardView v;
    v.seat = seat;
    v.hand = hand;
    v.trick.assign(trick.begin(), trick.end());
    v.heartsBroken = heartsBroken;
    // With 10 cards in hand, 3 tricks are finished: (13 - 10) * 4 = 12 plays.
    const std::size_t done = static_cast<std::size_t>(kHandSize - hand.Size()) * kSeatCount; // finished plays
    const bool sameHand = handRecord == record_;
    // The plays seen must end with the cards on the table, played by the seats before this one.
    std::size_t seen = sameHand ? plays_.size() : 0;
    bool fits = seen >= trick.size();
    // For seat 1 and three table cards, the leader is (1 - 3 + 0) & 3 = 2, followed by seats 3 and
    // 0.
    for (std::size_t i = 0; fits && i < trick.size(); ++i) {
        const PlayRecord& p = plays_[seen - trick.size() + i];
        fits = p.card == trick[i] &&
               p.seat == ((seat - static_cast<int>(trick.size()) + static_cast<int>(i)) & 3);
    }
    if (!fits) {
        // This makes before 0 below; a smaller seen would wrap the unsigned subtraction.
        seen = trick.size(); // nothing usable: only the table is known
    }
    const std::size_t before = seen - trick.size(); // plays of finished tricks the memory holds
    // Keeps whole tricks, the newest ones: 7 plays held of 12 due keep 4, and the history is
    // marked incomplete.
    std::size_t keep = before < done ? before - before % kSeatCount : done;
    if (!fits) {
        keep = 0;
    }
    v.historyComplete = keep == done;
    if (fits) {
        v.history.assign(plays_.begin() + static_cast<std::ptrdiff_t>(before - keep),
                         plays_.begin() + static_cast<std::ptrdiff_t>(before));
    }
    if (sameHand && v.historyComplete) {
        v.passedTo = passedTo_;
        v.passed = passed_;
    }
    return v;
}

} // namespace hearts
