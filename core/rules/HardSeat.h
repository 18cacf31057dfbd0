#pragma once

// HardSeat: a Hard player sitting at one seat of the hand simulator. It remembers what it passed
// and to whom, builds the seat's view from what the simulator shows it, and asks the HardPlayer.
// The policy it hands out refers to this object, which must outlive the simulator's use of it; the
// standing is read at every decision, so the caller can change it between hands.

#include "core/rules/HandSimulator.h"
#include "core/rules/HardPlayer.h"
#include "core/rules/HardView.h"

namespace hearts {

class HardSeat {
public:
    explicit HardSeat(HardPlayer player = HardPlayer()) : player_(player) {}

    SeatPolicy Policy();
    void SetStanding(const MatchStanding& standing) { standing_ = standing; }
    void SetRules(const RuleOptions& rules) { rules_ = rules; }

    // The view of `seat`'s decision (as the policy builds it).
    HardView ViewOf(const PlayView& view) const;

private:
    HardPlayer player_;
    MatchStanding standing_;
    RuleOptions rules_;
    int passedTo_ = -1;
    CardSet passed_;
    bool passFresh_ = false; // passed in the hand now being played
};

} // namespace hearts
