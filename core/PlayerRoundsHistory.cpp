/*
 * Looks up hand records by index and rebuilds a seat's history from stored JSON. The lookups hand
 * out the shared record itself, so a change made through it shows in the history. Reading takes
 * name, seat and hands through one RecordReader, which keeps the first failure and turns later
 * reads into no-ops; a single bad hand discards the whole history.
 */
#include "core/PlayerRoundsHistory.h"

#include "core/PlayerNameRule.h"
#include "core/RecordReader.h"

namespace hearts {

std::shared_ptr<PlayerData> PlayerRoundsHistory::GetRoundStats(int index) const {
    if (index < 0 || index >= GetRoundsCount()) {
        return nullptr;
    }
    return Rounds[static_cast<std::size_t>(index)];
}

std::shared_ptr<PlayerData> PlayerRoundsHistory::GetLastRoundStats() const {
    return Rounds.empty() ? nullptr : Rounds.back();
}

std::optional<PlayerRoundsHistory> PlayerRoundsHistory::FromJson(const nlohmann::json& object,
                                                                 std::string& why) {
    RecordReader r(object, "seat history");
    PlayerRoundsHistory h;
    r.Read("Name", h.Name);
    // A missing Name stays empty and is refused here for its length.
    if (r.Ok()) {
        // The rule the game keeps to when a name is typed or read from the preferences.
        if (std::optional<std::string> refusal = PlayerNameRule::Refusal(h.Name)) {
            r.Fail("has a name the game does not take (" + *refusal + ")");
        }
    }
    // Starting at -1 makes a missing Position fail the range check instead of passing as a default
    // seat.
    int position = -1;
    r.Read("Position", position);
    if (r.Ok() && (position < 0 || position >= kSeatCount)) {
        r.Fail("has no valid seat");
    }
    h.Position = static_cast<PlayerPosition>(position);
    // Member gives null after a failure, so an out-of-range Position is never used to name a hand.
    if (const nlohmann::json* rounds = r.Member("Rounds")) {
        if (!rounds->is_array()) {
            r.Fail("Rounds is not a list");
        } else {
            for (const nlohmann::json& entry : *rounds) {
                std::string inner;
                std::optional<PlayerData> d = PlayerData::FromJson(entry, inner);
                if (!d) {
                    r.FailWith(std::string(ToString(h.Position)) + ": " + inner);
                    break;
                }
                h.Rounds.push_back(std::make_shared<PlayerData>(std::move(*d)));
            }
        }
    }
    if (!r.Ok()) {
        why = r.Why();
        return std::nullopt;
    }
    return h;
}

} // namespace hearts
