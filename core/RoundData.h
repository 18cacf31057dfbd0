#pragma once
// The state of one hand (Round::Data), shared by the running round and the match record, so the save
// file always holds the state after the last completed step of the hand.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace hearts {

struct RoundData {
    int TricksLeft = 13;      // 0 once the hand is over
    int PrevTrickWinner = -1; // leader of the next trick; -1 before the first
    bool IsHeartsBroken = false;
    bool IsShotTheMoon = false;
    bool IsCardsPassed = false;

    // The state as the save file holds it (compact JSON text), appended to `out`.
    void AppendJson(std::string& out) const;
    nlohmann::ordered_json ToJson() const;
    // Missing members keep the initial values; nothing when a member has the wrong type, TricksLeft is
    // outside 0..13 or PrevTrickWinner outside -1..3.
    static std::optional<RoundData> FromJson(const nlohmann::json& object, std::string& why);
};

} // namespace hearts
