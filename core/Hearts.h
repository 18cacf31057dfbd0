#pragma once
// The match controller of the game screen.
//
// On its first frame it registers as the saveable "gamestate_data", creates the deck, resumes the
// stored match or starts a new one, and then drives the match through its states (Prepare ->
// PlayRound -> ... -> GetWinner -> Reset -> Prepare). Each hand is a Round run inside the PlayRound
// enter task. The UI is told what happened through the static events; where the match waits for the
// user, the event carries a continuation and the controller waits until it has been called (it does
// not wait when nobody listens).
//
// Every frame task of the match (hand, tricks, player steps) runs on this component's chains and is
// stopped with them: Prepare and Reset stop them all before anything else.

#include "core/Deck.h"
#include "core/HeartsData.h"
#include "core/HeartsSettings.h"
#include "core/HeartsStates.h"
#include "core/ISaveable.h"
#include "core/MatchRecordText.h"
#include "core/Player.h"
#include "core/Round.h"
#include "core/StateMachine.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Task.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hearts {

class Hearts : public engine::Component, public ISaveable {
public:
    using Data = HeartsData;
    using Settings = HeartsSettings;
    using Continuation = std::function<void()>;
    using MatchEvent = engine::Event<std::shared_ptr<Data>, Continuation>;

    static constexpr const char* kSaveId = "gamestate_data";

    static inline MatchEvent gameWinEvent;
    static inline MatchEvent gameLoseEvent;
    static inline MatchEvent roundEndedEvent;
    // The record changed (null: a new record was made, or the match is being reset).
    static inline engine::Event<std::shared_ptr<Data>> statsUpdated;
    // Set when the user restarts the match; cleared once the game screen has started.
    static inline bool isReloaded = false;

    int highestScore = 0;
    // Editor-set.
    engine::Ref<Deck> deck;
    Players players; // South (Human), West, North, East in seat order

    std::shared_ptr<Data> data;
    Settings settings;
    StateMachine<HeartsStates> fsm;

    // ISaveable
    std::string SaveId() const override { return kSaveId; }
    nlohmann::ordered_json Save() override;
    std::string SaveText() override;
    bool LoadSave() override;

    void ChangeFsmState(HeartsStates state);
    engine::Task GetWinner();
    void UpdateHighestScore();
    // The seat with the lowest total; equal lowest totals go to the earlier seat (South first).
    int GetTeamWithLowestScores() const;
    void ReloadGame();
    // Undo: the table goes back to the start of the trick in which South last played a card, within
    // the hand being played, and the hand resumes from there exactly as a stored hand resumes (the
    // record at each trick start is kept as the save file would hold it). Nothing to undo before
    // South's first card of the hand, between hands, or while the hand is dealt again after an undo.
    bool CanUndo() const;
    void Undo();
    // Raised after an undo (the table has been taken back; the hand is dealt again).
    static inline engine::Event<> undone;

    // The player has something to lose: a card passed or played, or a hand finished, in a match that
    // is not decided yet.
    bool IsMatchInProgress() const;

    const std::shared_ptr<Data>& GetData() const { return data; }
    // The hand being played (null between hands).
    const std::shared_ptr<Round>& CurrentRound() const { return currentRound; }
    std::optional<HeartsStates> State() const { return fsm.State(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyLoadedData(std::shared_ptr<Data> record);
    // The players and the history from `record`, then its recorded state (entered anew).
    void ApplyRecord(std::shared_ptr<Data> record);
    // The trick-start record to go back to, or -1.
    int UndoTarget() const;
    void WatchTricks(Round& round);
    void InitWithDefaults();
    void InitPlayer(Player& player, std::shared_ptr<PlayerData> record);
    void OnPlayerNameChanged(PlayerPosition position, const std::string& name);

    void Prepare_Enter();
    engine::Task PlayRound_Enter();
    engine::Task GetWinner_Enter();
    void Reset_Enter();

    std::shared_ptr<Round> currentRound;
    bool registered = false;
    // The record at the start of each trick of this hand as the save file holds it, with the lifetime
    // statistics the hand had counted by then; oldest first.
    struct TrickStart {
        std::string record;
        TrickCounts counted;
    };
    std::vector<TrickStart> trickStarts_;
    MatchRecordText recordText_; // keeps the text of past hands between saves
    TrickCounts handCounted_;
};

} // namespace hearts
