/*
 * Adds the hand's points and badges to a stats row, writing to each widget only if its reference
 * is set.
 */
#include "ui/PlayerRoundStatsControllerUI.h"

#include "core/MarksUtils.h"

namespace hearts {

void PlayerRoundStatsControllerUI::SetHandScores(int score) {
    if (auto* t = handScores.Get()) {
        t->text = std::to_string(score);
    }
}

void PlayerRoundStatsControllerUI::SetMarks(int marks) {
    // The loop below only switches badges on, so those from an earlier call must go off first.
    DeactivateAllMarks();
    if (auto* m = handMarks.Get()) {
        for (Marks mark : MarksUtils::GetMarks(marks)) {
            m->SetActive(mark, true);
        }
    }
}

void PlayerRoundStatsControllerUI::DeactivateAllMarks() {
    if (auto* m = handMarks.Get()) {
        m->DeactivateAll();
    }
}

void PlayerRoundStatsControllerUI::ClearAll() {
    PlayerStatsControllerUI::ClearAll();
    DeactivateAllMarks();
    SetHandScores(0);
}

} // namespace hearts
