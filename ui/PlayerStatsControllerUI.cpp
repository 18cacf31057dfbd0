/*
 * Writes a name and a decimal total into two scene labels, skipping any label whose reference is
 * empty, so a row may lack either one.
 */
#include "ui/PlayerStatsControllerUI.h"

namespace hearts {

void PlayerStatsControllerUI::SetPlayerName(const std::string& name) {
    if (auto* t = playerName.Get()) {
        t->text = name;
    }
}

void PlayerStatsControllerUI::SetTotalScore(int score) {
    if (auto* t = totalScore.Get()) {
        t->text = std::to_string(score);
    }
}

void PlayerStatsControllerUI::ClearAll() {
    SetTotalScore(0);
}

} // namespace hearts
