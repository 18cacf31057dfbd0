#pragma once
// Marks on the table for the play in progress: a glow on the seat asked for a card, "Your turn" while
// the player is asked and has not played, and a mark beside the trick's leader. It follows the trick's turn
// events and the round's trick-taken and hand-dealt events; it only shows and hides scene objects.
//
// The marks are scene objects set by the builder (one glow and one lead mark per seat, in seat order);
// the component's listeners go with it.

#include "core/rules/CardTypes.h"
#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <array>

namespace hearts {

class TurnIndicatorUI : public engine::Component {
public:
    // Scene-set, by seat index.
    std::array<engine::Ref<engine::Object>, kSeatCount> turnGlows;
    std::array<engine::Ref<engine::Object>, kSeatCount> leadMarks;
    engine::Ref<engine::Object> yourTurn; // shown while the player's seat is to play
    int playerSeat = 0;

    // The seat asked for a card (its glow stays while its card travels to the table) and the leader
    // of the trick on the table; -1 when none.
    int Turn() const { return turn_; }
    int Leader() const { return leader_; }
    // The player is asked for a card and has not played it yet.
    bool PlayerToPlay() const { return playerToPlay_; }

    void OnTurn(int seat, int leader);
    void OnCardPlayed(int seat);
    void Clear();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    int turn_ = -1;
    int leader_ = -1;
    bool playerToPlay_ = false;
    engine::ListenerGroup listeners_{this};
};

} // namespace hearts
