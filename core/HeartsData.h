#pragma once
// The match record (Hearts::Data): the recorded state, the number of the current hand, the score
// history of every seat and the state of the hand in progress. The match controller owns it; the
// running round and the seats update parts of it in place, and the save file stores it whole.

#include "core/HeartsStates.h"
#include "core/PlayerRoundsHistory.h"
#include "core/RoundData.h"
#include "core/rules/CardTypes.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hearts {

class HeartsData {
public:
    HeartsStates CurrentState = HeartsStates::Init;
    int CurrendRoundIndex = 1;
    std::vector<PlayerRoundsHistory> PlayersRoundsStatsHistory;
    std::shared_ptr<hearts::RoundData> RoundData; // null while no hand is stored

    // A stored hand number beyond this cannot come from play.
    static constexpr int kMaxRoundIndex = 100000;

    PlayerRoundsHistory* GetPlayerHistory(PlayerPosition playerPos);
    const PlayerRoundsHistory* GetPlayerHistory(PlayerPosition playerPos) const;
    // Renames the seat's history, or appends a new one.
    void InitPlayerHistory(const std::string& name, PlayerPosition position);
    // Appends `data` itself (not a copy) to the seat's hands.
    void AddPlayerRound(PlayerPosition position, std::shared_ptr<PlayerData> data);
    void ClearStatsHistory() { PlayersRoundsStatsHistory.clear(); }
    // Totals the hand just played (CurrendRoundIndex has already moved past it) and raises the
    // controller's statsUpdated with `self`.
    void SummarizeRoundStats(const std::shared_ptr<HeartsData>& self);
    // The same without raising anything.
    void SummarizeRoundStats();

    // Whether the last entry of every seat is a hand that was played to the end but not yet totalled
    // (a match stored in the moment between the last trick and the end of the hand).
    bool HasUntotalledFinishedHand() const;

    // The seat's match total after its last hand (0 for a seat without one).
    int TotalScoreOf(PlayerPosition position) const;
    // The winner: the lowest total, the earlier seat (South first) on equal totals.
    int LowestTotalSeat() const;

    nlohmann::ordered_json ToJson() const;
    // The stored record, or nothing with `why` saying what is wrong. Beyond member types it checks
    // that the record can be played on: a known state that a match can be resumed from (Prepare,
    // PlayRound, GetWinner, Reset), a hand number from 1, exactly one history per seat with the same
    // number of hands each, as many hands as the hand number allows, and, for a hand in progress,
    // hands that fit its TricksLeft without a card twice (and the full deck before the first trick),
    // a leader once tricks were played, and no passing still to come once tricks were played; and
    // that its hands could have been played (MatchRecordRules).
    static std::optional<HeartsData> FromJson(const nlohmann::json& object, std::string& why);
};

} // namespace hearts
