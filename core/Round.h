#pragma once
// One hand: the deal (or the stored hands of a resumed hand), the passing of the hand's number, the
// thirteen tricks from the holder of the two of clubs, and the scoring of every trick as it is taken
// (by HandTally, the same score sheet the hand simulator keeps).
//
// The hand's state (Round::Data) and each seat's record are shared with the match record and updated
// in place, so a save at any moment holds the state after the last completed step. A Round lives for
// one hand, inside the match controller's frame task that runs PlayRound.

#include "core/Deck.h"
#include "core/GameServices.h"
#include "core/Player.h"
#include "core/RoundData.h"
#include "core/RoundSettings.h"
#include "core/TakenTrick.h"
#include "core/Trick.h"
#include "core/rules/HandTally.h"
#include "engine/Event.h"
#include "engine/Task.h"

#include <functional>
#include <memory>
#include <vector>

namespace hearts {

class Round {
public:
    using Data = RoundData;
    using Settings = RoundSettings;
    using Continuation = std::function<void()>;

    // A moon shot was scored; the round goes on once the continuation has been called.
    static inline engine::Event<Continuation> shootTheMoonEvent;
    // What the table shows around the play (nothing waits for these):
    // the hand has its cards (its number, the tricks left to play: 13 for a hand from its start);
    static inline engine::Event<int, int> handDealtEvent;
    // a seat was given the three cards passed to it;
    static inline engine::Event<int, const std::vector<CardRef>&> cardsReceivedEvent;
    // a trick was taken and its cards have gone to the winner's pile.
    static inline engine::Event<const TakenTrick&> trickTakenEvent;

    // Seconds the four cards of a trick stay on the table before they go to the winner: the usual
    // pause, or the longer one the player can switch on.
    static constexpr float kTrickOnTableTime = 0.75f;
    static constexpr float kLongTrickOnTableTime = 2.0f;
    static float TrickOnTableTime();

    Round(Players players, engine::Ref<Deck> deck, int currentRoundIndex, std::shared_ptr<Data> data,
          Settings settings);

    engine::Task PlayRound();
    engine::Task DealCards();
    // Seat of the first player, in seat order, holding the two of clubs; throws
    // std::invalid_argument("No player has the Two of Clubs") when none does.
    int TwoOfClubsPosition() const;
    const std::shared_ptr<Data>& GetData() const { return data; }
    const Settings& GetSettings() const { return settings; }
    int CurrentRoundIndex() const { return currentRoundIndex; }
    // The trick being played, or the last one until the next begins (null before the first).
    const Trick* PlayingTrick() const { return trick_.get(); }

    // Called as each trick begins, when the hand's record holds the table at that moment.
    std::function<void()> trickStarting;
    // Called once a trick's lifetime statistics have been counted, with what it counted.
    std::function<void(const TrickCounts&)> trickCounted;

private:
    // The hand's score sheet as the seats' records hold it now, and back into the records.
    HandTally ReadTally() const;
    void WriteTally(const HandTally& tally);
    engine::Task PassCards(int currendRoundIndex);
    void UpdatePlayersCardsData();
    std::vector<Player*> LivePlayers() const;

    Players players;
    engine::Ref<Deck> deck;
    std::shared_ptr<Data> data;
    Settings settings;
    int currentRoundIndex = 1;
    std::shared_ptr<Trick> trick_;
};

} // namespace hearts
