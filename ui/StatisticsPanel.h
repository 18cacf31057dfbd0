#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <string_view>

namespace hearts {

// The lifetime statistics of the human player, read from StatsManager each time the panel is opened.
// It never writes the statistics.
class StatisticsPanel : public engine::Component {
public:
    // What the best game score label shows while no match has been won (an em dash).
    static constexpr std::string_view kNoBestScoreText = "\xE2\x80\x94";

    // Scene-set labels, one per value.
    engine::Ref<engine::Text> gamesPlayed;
    engine::Ref<engine::Text> gamesWon;
    engine::Ref<engine::Text> gamesLost;
    engine::Ref<engine::Text> avarageGameScore;
    engine::Ref<engine::Text> bestGameScore;
    engine::Ref<engine::Text> handsPlayed;
    engine::Ref<engine::Text> shootTheMoon;
    engine::Ref<engine::Text> collectedQueenOfSpades;
    engine::Ref<engine::Text> gaveUpQueenOfSpades;
    engine::Ref<engine::Text> heartsCollected;
    engine::Ref<engine::Text> avarageHandScore;

    // Reads every value and writes it as a plain decimal number.
    void Refresh();
    // Writes "0" into every label (the stored values stay as they are).
    void ClearAll();

protected:
    void OnEnable() override { Refresh(); }
};

} // namespace hearts
