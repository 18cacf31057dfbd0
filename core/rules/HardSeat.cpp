/*
 * Connects a Hard player to the simulator through two callbacks that share this object's pass
 * memory. The pass callback records the chosen cards and their receiver, and ViewOf copies them
 * into the view for each later play.
 */
#include "core/rules/HardSeat.h"

#include "core/rules/Passing.h"

namespace hearts {

HardView HardSeat::ViewOf(const PlayView& view) const {
    HardView v;
    v.seat = view.seat;
    v.hand = view.hand;
    // historyComplete keeps its default of true, so this list must hold every finished trick of
    // the hand.
    v.history.assign(view.history.begin(), view.history.end());
    v.trick.assign(view.trick.begin(), view.trick.end());
    v.heartsBroken = view.heartsBroken;
    v.passedTo = passedTo_;
    v.passed = passed_;
    v.rules = rules_;
    v.standing = standing_;
    return v;
}

SeatPolicy HardSeat::Policy() {
    SeatPolicy policy;
    policy.level = DifficultyLevel::Hard;
    policy.play = [this](const PlayView& view) {
        if (view.trickNumber == 1) {
            // A pass belongs to the hand it was made in; a hand without passing forgets the last one.
            if (!passFresh_) {
                passedTo_ = -1;
                passed_ = CardSet();
            }
            // Cleared once used, so the next hand's first trick finds it false unless a new pass
            // set it.
            passFresh_ = false;
        }
        return player_.ChoosePlay(ViewOf(view));
    };
    policy.pass = [this](const PassView& view) {
        const std::array<CardData, 3> chosen = HardPlayer::ChoosePass(view.hand);
        passedTo_ = PassReceiver(view.seat, view.direction);
        passed_ = CardSet::OfCards(chosen);
        passFresh_ = true;
        return chosen;
    };
    return policy;
}

} // namespace hearts
