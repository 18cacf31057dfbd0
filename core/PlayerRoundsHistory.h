#pragma once
// One seat's history within a match: its name and one hand record per hand, oldest first. The last
// entry is the live record of the hand being played (shared with the seat).

#include "core/PlayerData.h"
#include "core/rules/CardTypes.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hearts {

class PlayerRoundsHistory {
public:
    std::string Name;
    PlayerPosition Position = PlayerPosition::South;
    std::vector<std::shared_ptr<PlayerData>> Rounds;

    PlayerRoundsHistory() = default;
    PlayerRoundsHistory(std::string name, PlayerPosition position)
        : Name(std::move(name)), Position(position) {}

    // Entry `index`, or null when out of range.
    std::shared_ptr<PlayerData> GetRoundStats(int index) const;
    int GetRoundsCount() const { return static_cast<int>(Rounds.size()); }
    std::shared_ptr<PlayerData> GetLastRoundStats() const;
    void ChangeName(std::string name) { Name = std::move(name); }

    // Written by MatchRecordText.
    static std::optional<PlayerRoundsHistory> FromJson(const nlohmann::json& object, std::string& why);
};

} // namespace hearts
