/*
 * Keeps the match record consistent: one history per seat, running totals per hand, and a strict
 * reading of stored records. The hand number starts at 1. While a hand is played each history has
 * exactly that many entries; once the controller raises the number, it has one fewer, and both the
 * totalling and the reading depend on this. FromJson first reads the fields, then checks that they
 * fit together, and finally applies the match rules, so a record it returns can be resumed without
 * further checks of its shape.
 */
#include "core/HeartsData.h"

#include <climits>

#include "core/Hearts.h"
#include "core/MatchRecordRules.h"
#include "core/MatchRecordText.h"
#include "core/RecordReader.h"
#include "core/rules/CardSet.h"
#include "core/rules/Passing.h"

#include <algorithm>

namespace hearts {

// The result points into the history list, so it should not be kept while histories are being
// added. It is null for a seat without one.
PlayerRoundsHistory* HeartsData::GetPlayerHistory(PlayerPosition playerPos) {
    for (PlayerRoundsHistory& h : PlayersRoundsStatsHistory) {
        if (h.Position == playerPos) {
            return &h;
        }
    }
    return nullptr;
}

const PlayerRoundsHistory* HeartsData::GetPlayerHistory(PlayerPosition playerPos) const {
    // The search changes nothing, and the result goes out as a pointer to const, so the cast does
    // not let a caller modify a const record.
    return const_cast<HeartsData*>(this)->GetPlayerHistory(playerPos);
}

void HeartsData::InitPlayerHistory(const std::string& name, PlayerPosition position) {
    // Repeated calls rename the existing entry and keep its rounds, so each seat gets at most one
    // history this way.
    if (PlayerRoundsHistory* h = GetPlayerHistory(position)) {
        h->ChangeName(name);
    } else {
        PlayersRoundsStatsHistory.emplace_back(name, position);
    }
}

void HeartsData::AddPlayerRound(PlayerPosition position, std::shared_ptr<PlayerData> data) {
    // A seat without a history is skipped silently, so InitPlayerHistory must have run first. The
    // entry is the caller's own object, and later changes to it show in the record.
    if (PlayerRoundsHistory* h = GetPlayerHistory(position)) {
        h->Rounds.push_back(std::move(data));
    }
}

// Expects the hand number to be raised already, so 1 means that no hand has ended. After hand 3
// the number is 4: the finished hand is entry 2 and the previous one entry 1, so a total of 30 and
// a score of 12 give 42. The total is rebuilt rather than added to, so a second call gives the
// same result.
void HeartsData::SummarizeRoundStats() {
    const int n = CurrendRoundIndex;
    if (n == 1) {
        return;
    }
    for (PlayerRoundsHistory& h : PlayersRoundsStatsHistory) {
        std::shared_ptr<PlayerData> last = h.GetLastRoundStats();
        if (!last) {
            continue;
        }
        if (n >= 3) {
            // The previous hand's entry; a history that is shorter than the hand number says
            // (never the case for a record that passed FromJson) totals from what it has.
            std::shared_ptr<PlayerData> previous = h.GetRoundStats(n - 3);
            // With only 2 entries at number 4, index 1 is the finished hand itself and its own
            // total would be counted in. The entry before the last is used instead.
            if (!previous || previous == last) {
                previous = h.GetRoundStats(h.GetRoundsCount() - 2);
            }
            last->TotalScore = (previous ? previous->TotalScore : 0) + last->Score;
        } else {
            last->TotalScore = last->Score;
        }
    }
}

// Listeners receive a shared pointer, which the record cannot make from itself, so the caller
// passes the one it holds. They are not told when no hand has ended yet.
void HeartsData::SummarizeRoundStats(const std::shared_ptr<HeartsData>& self) {
    const bool totalled = CurrendRoundIndex != 1;
    SummarizeRoundStats();
    if (totalled && Hearts::statsUpdated.HasListeners()) {
        Hearts::statsUpdated.Invoke(self);
    }
}

bool HeartsData::HasUntotalledFinishedHand() const {
    if (!RoundData || RoundData->TricksLeft != 0 || PlayersRoundsStatsHistory.empty()) {
        return false;
    }
    // The histories tell the two cases apart: with 3 entries, hand number 3 means the finished
    // hand is still to be totalled, while 4 means that has been done.
    for (const PlayerRoundsHistory& h : PlayersRoundsStatsHistory) {
        if (h.GetRoundsCount() != CurrendRoundIndex) {
            return false;
        }
    }
    return true;
}

nlohmann::ordered_json HeartsData::ToJson() const {
    // Goes through the text writer, so the JSON and the saved text come from one source.
    return nlohmann::ordered_json::parse(MatchRecordText().Of(*this));
}

// Works on a local record, so a failure returns nothing half-filled; `why` then holds the reason.
std::optional<HeartsData> HeartsData::FromJson(const nlohmann::json& object, std::string& why) {
    RecordReader r(object, "match record");
    HeartsData d;
    int state = -1;
    r.Read("CurrentState", state);
    r.Read("CurrendRoundIndex", d.CurrendRoundIndex);
    if (r.Ok()) {
        // Init is refused like any unknown number. Undo passes through it in the state machine
        // only and never writes it to the record.
        switch (state) {
        case static_cast<int>(HeartsStates::Prepare):
        case static_cast<int>(HeartsStates::PlayRound):
        case static_cast<int>(HeartsStates::GetWinner):
        case static_cast<int>(HeartsStates::Reset):
            d.CurrentState = static_cast<HeartsStates>(state);
            break;
        default:
            r.Fail("has state " + std::to_string(state) + ", which a match cannot resume from");
        }
    }
    if (r.Ok() && (d.CurrendRoundIndex < 1 || d.CurrendRoundIndex > kMaxRoundIndex)) {
        r.Fail("has hand number " + std::to_string(d.CurrendRoundIndex));
    }
    if (const nlohmann::json* history = r.Member("PlayersRoundsStatsHistory")) {
        if (!history->is_array()) {
            r.Fail("PlayersRoundsStatsHistory is not a list");
        } else {
            for (const nlohmann::json& entry : *history) {
                std::string inner;
                std::optional<PlayerRoundsHistory> h = PlayerRoundsHistory::FromJson(entry, inner);
                if (!h) {
                    r.FailWith(inner);
                    break;
                }
                // GetPlayerHistory returns the first match, so a second history for the same seat
                // could never be reached.
                if (d.GetPlayerHistory(h->Position)) {
                    r.Fail("has two histories for " + std::string(ToString(h->Position)));
                    break;
                }
                d.PlayersRoundsStatsHistory.push_back(std::move(*h));
            }
        }
    }
    if (const nlohmann::json* round = r.Member("RoundData")) {
        std::string inner;
        std::optional<hearts::RoundData> rd = RoundData::FromJson(*round, inner);
        if (!rd) {
            r.FailWith(inner);
        } else {
            d.RoundData = std::make_shared<hearts::RoundData>(*rd);
        }
    }
    // Reading errors end here, so the checks below work on fully read fields.
    if (!r.Ok()) {
        why = r.Why();
        return std::nullopt;
    }

    // Returns nullopt so that each check can fill in the reason and leave in one statement.
    auto fail = [&why](std::string reason) {
        why = "match record " + std::move(reason);
        return std::nullopt;
    };
    // This also guarantees that the list is not empty, which front() below needs.
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (!d.GetPlayerHistory(static_cast<PlayerPosition>(seat))) {
            return fail("has no history for " + std::string(ToString(static_cast<PlayerPosition>(seat))));
        }
    }
    const int hands = d.PlayersRoundsStatsHistory.front().GetRoundsCount();
    for (const PlayerRoundsHistory& h : d.PlayersRoundsStatsHistory) {
        if (h.GetRoundsCount() != hands) {
            return fail("has histories of different lengths");
        }
    }
    // During a hand every seat has one entry per hand so far; between hands one fewer.
    const bool handStored = hands == d.CurrendRoundIndex;
    // Hand number 4 allows 4 entries, while or just after that hand is played, or 3 before it
    // begins. With 2 or 5 entries the totals would be taken from the wrong hands.
    if (hands != d.CurrendRoundIndex && hands != d.CurrendRoundIndex - 1) {
        return fail("has " + std::to_string(hands) + " hands in the history for hand number " +
                    std::to_string(d.CurrendRoundIndex));
    }
    const hearts::RoundData* rd = d.RoundData.get();
    const bool inProgress = rd != nullptr && rd->TricksLeft > 0;
    if (inProgress && (!handStored || d.CurrentState != HeartsStates::PlayRound)) {
        return fail("has a hand in progress that is not the current hand");
    }
    // A current entry needs its hand state and PlayRound even when no tricks are left. Such a
    // finished hand passes, and HasUntotalledFinishedHand picks it up on resuming.
    if (handStored && !rd) {
        return fail("has a current hand without its state");
    }
    if (handStored && d.CurrentState != HeartsStates::PlayRound) {
        return fail("has an entry for a hand that is not being played");
    }
    if (inProgress) {
        CardSet all;
        // The hand is the current one and its number is at least 1, so each history has a last
        // entry to look at.
        for (const PlayerRoundsHistory& h : d.PlayersRoundsStatsHistory) {
            const std::shared_ptr<PlayerData> live = h.GetLastRoundStats();
            // Each seat must hold one card per trick still to play: with 5 tricks left, 5 cards
            // each and 20 different cards in total.
            if (static_cast<int>(live->CardsData.size()) != rd->TricksLeft) {
                return fail(std::string(ToString(h.Position)) + " holds " +
                            std::to_string(live->CardsData.size()) + " cards with " +
                            std::to_string(rd->TricksLeft) + " tricks left");
            }
            for (const CardData& c : live->CardsData) {
                if (all.Contains(c)) {
                    return fail("holds " + c.ToString() + " twice");
                }
                all.Add(c);
            }
        }
        // Fewer tricks left than a full hand means one has been completed, so its winner must be
        // known to lead the next. If this hand has a pass direction, the passing must be done as
        // well.
        if (rd->TricksLeft < kHandSize) {
            if (rd->PrevTrickWinner < 0) {
                return fail("has no leader for the next trick");
            }
            if (!rd->IsCardsPassed && PassDirectionOfHand(d.CurrendRoundIndex).has_value()) {
                return fail("has tricks played before the passing");
            }
        }
    }
    // Comes last, so the rules see a record whose seats, lengths and cards already agree.
    if (std::optional<std::string> violation = MatchRecordRules::Violation(d)) {
        return fail(std::move(*violation));
    }
    return d;
}

// Gives 0 for a seat that has no history or no hand yet. The total belongs to the latest entry,
// which SummarizeRoundStats fills in when the hand ends.
int HeartsData::TotalScoreOf(PlayerPosition position) const {
    const PlayerRoundsHistory* h = GetPlayerHistory(position);
    std::shared_ptr<PlayerData> last = h ? h->GetLastRoundStats() : nullptr;
    return last ? last->TotalScore : 0;
}

int HeartsData::LowestTotalSeat() const {
    // Seats in order from a best of INT_MAX: only a strictly lower total takes over.
    int best = INT_MAX;
    int winner = static_cast<int>(PlayerPosition::South);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int total = TotalScoreOf(static_cast<PlayerPosition>(seat));
        // Totals of 55, 40, 40 and 102 in seat order give seat 1, as the equal 40 of seat 2 does
        // not replace it.
        if (total < best) {
            best = total;
            winner = seat;
        }
    }
    return winner;
}

} // namespace hearts
