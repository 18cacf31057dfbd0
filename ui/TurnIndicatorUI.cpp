/*
 * Keeps the seat to play, the trick's leader and the player's own turn as state. Trick and round
 * events change that state while the component is enabled, and each change ends in Show(), which
 * sets the marks from it.
 */
#include "ui/TurnIndicatorUI.h"

#include "core/Round.h"
#include "core/Trick.h"

namespace hearts {

void TurnIndicatorUI::Awake() {
    Show();
}

void TurnIndicatorUI::OnEnable() {
    listeners_.Add(Trick::turnEvent, [this](int seat, int leader) { OnTurn(seat, leader); });
    listeners_.Add(Trick::cardPlayedEvent, [this](int seat) { OnCardPlayed(seat); });
    listeners_.Add(Round::trickTakenEvent, [this](const TakenTrick&) { Clear(); });
    listeners_.Add(Round::handDealtEvent, [this](int, int) { Clear(); });
}

void TurnIndicatorUI::OnDisable() {
    listeners_.RemoveAll();
}

void TurnIndicatorUI::OnTurn(int seat, int leader) {
    turn_ = seat;
    leader_ = leader;
    playerToPlay_ = seat == playerSeat;
    Show();
}

void TurnIndicatorUI::OnCardPlayed(int seat) {
    if (seat == playerSeat) {
        playerToPlay_ = false;
    }
    // A seat keeps its glow while its card travels, until the next seat is asked; the last card of
    // the trick leaves nobody to play.
    if (seat == turn_ && leader_ >= 0 && seat == (leader_ + kSeatCount - 1) % kSeatCount) {
        turn_ = -1;
    }
    Show();
}

void TurnIndicatorUI::Clear() {
    turn_ = -1;
    leader_ = -1;
    playerToPlay_ = false;
    Show();
}

void TurnIndicatorUI::Show() {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        if (engine::Object* glow = turnGlows[i].Get()) {
            // With turn_ at -1 no seat matches, so all glows go off; the lead marks work the same
            // way.
            glow->SetActive(seat == turn_);
        }
        if (engine::Object* lead = leadMarks[i].Get()) {
            lead->SetActive(seat == leader_);
        }
    }
    if (engine::Object* mine = yourTurn.Get()) {
        mine->SetActive(playerToPlay_);
    }
}

} // namespace hearts
