#pragma once
// One trick: asks each seat in turn, from the leader, for a legal card, plays it to the table,
// notices the breaking of hearts, and tells the winning card and seat. It knows nothing of scores.
//
// A trick lives inside the round's frame task; its PlayTrick runs on that chain.

#include "core/Card.h"
#include "core/Hand.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Task.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hearts {

class Player;
using Players = std::array<engine::Ref<Player>, kSeatCount>;

class Trick {
public:
    using Continuation = std::function<void()>;
    // The first heart of a hand was played; the trick goes on once the continuation has been called.
    static inline engine::Event<Continuation> heartsBrokenEvent;
    // A seat is asked for its card (the seat, then the trick's leader); raised as each turn begins.
    static inline engine::Event<int, int> turnEvent;
    // The seat's card has left its hand for the table.
    static inline engine::Event<int> cardPlayedEvent;

    Trick(Players players, int startPos, bool heartsBroken);

    engine::Task PlayTrick();
    Suits GetTrump() const;
    // By SEAT index; empty until that seat has played.
    const std::array<CardRef, kSeatCount>& GetPlayedCards() const { return cardsPlayed; }
    // The winning card and its seat (all four must have played).
    std::pair<Card*, int> GetWinnerData() const;
    int NextPlayer(int x) const;
    bool IsHeartsBroken() const { return heartsBroken; }
    int Leader() const { return leader; }
    std::string ToString() const;

private:
    engine::Task BrokeHearts();

    Players players;
    int leader = 0;
    bool heartsBroken = false;
    std::array<CardRef, kSeatCount> cardsPlayed;
};

} // namespace hearts
