#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <string>

namespace hearts {

// One seat's row in a score table: its name and its match total.
class PlayerStatsControllerUI : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> totalScore;

    void SetPlayerName(const std::string& name);
    void SetTotalScore(int score);
    // Total back to "0"; the name stays.
    virtual void ClearAll();
};

// A row of the win/lose panel: name and final total.
class PlayeGameStatsControllerUI : public PlayerStatsControllerUI {};

} // namespace hearts
