/*
 * Pages through the finished hands of a match, matching each row to a player's history by its
 * position key. New data sets the page count and jumps to the last page; the move methods then
 * change the page and redraw the rows from the same stored data. Without data, or before the first
 * hand is finished, the table is cleared to page 1 of 1.
 */
#include "ui/ScoresPanelControllerUI.h"

#include "engine/Object.h"

#include <algorithm>
#include <string>

namespace hearts {

void ScoresPanelControllerUI::UpdateStats(const std::shared_ptr<HeartsData>& newData) {
    data = newData;
    if (data) {
        UpdateNames();
        // The index includes the hand in progress, so finished hands are one fewer: at 4 there are
        // 3 pages and page 3 opens. At 1 the result would be 0, which is raised to 1. This must be
        // set before the page, because the buttons compare the two.
        maxRound = std::max(1, data->CurrendRoundIndex - 1);
        if (data->CurrendRoundIndex != 1) {
            SetCurrentRoundIndex(data->CurrendRoundIndex - 1);
            UpdateStats(currentRoundIndex);
            return;
        }
    }
    Clear();
}

void ScoresPanelControllerUI::SetCurrentRoundIndex(int value) {
    currentRoundIndex = value;
    // UpdateButtons uses both buttons without testing them, so it runs only when both are set.
    if (prevButton && nextButton) {
        UpdateButtons();
    }
}

void ScoresPanelControllerUI::UpdateButtons() {
    // Each end of the range hides its own button; with a single page both are hidden.
    prevButton->GetObject().SetActive(currentRoundIndex != 1);
    nextButton->GetObject().SetActive(currentRoundIndex != maxRound);
}

void ScoresPanelControllerUI::UpdateNames() {
    if (!data) {
        return;
    }
    for (const auto& [position, rowRef] : statsDictionary.rows) {
        const PlayerRoundsHistory* history = data->GetPlayerHistory(position);
        if (auto* row = rowRef.Get(); row && history) {
            row->SetPlayerName(history->Name);
        }
    }
}

// Pages count from 1 and the history from 0, so page 3 reads entry 2. A position without a row or
// a history is skipped and the others are still drawn.
void ScoresPanelControllerUI::UpdateStats(int roundIndex) {
    if (!data) {
        return;
    }
    for (const auto& [position, rowRef] : statsDictionary.rows) {
        PlayerRoundStatsControllerUI* row = rowRef.Get();
        const PlayerRoundsHistory* history = data->GetPlayerHistory(position);
        if (!row || !history) {
            continue;
        }
        row->SetPlayerName(history->Name);
        // A hand the history does not hold leaves the row as it was.
        if (std::shared_ptr<PlayerData> entry = history->GetRoundStats(roundIndex - 1)) {
            row->SetTotalScore(entry->TotalScore);
            row->SetMarks(entry->Marks);
            row->SetHandScores(entry->Score);
        }
    }
    UpdateRoundsCounterText();
}

void ScoresPanelControllerUI::UpdateRoundsCounterText() {
    if (auto* t = roundsCounter.Get()) {
        t->text = std::to_string(currentRoundIndex) + "/" + std::to_string(maxRound);
    }
}

void ScoresPanelControllerUI::Clear() {
    maxRound = 1;
    SetCurrentRoundIndex(1);
    if (auto* t = roundsCounter.Get()) {
        t->text = "0/00";
    }
    for (const auto& [position, rowRef] : statsDictionary.rows) {
        if (auto* row = rowRef.Get()) {
            row->ClearAll();
        }
    }
}

void ScoresPanelControllerUI::MoveForward() {
    // The clamp holds the page at the ends: with 3 pages, 3 + 1 stays 3 and the same page is drawn
    // again.
    SetCurrentRoundIndex(std::clamp(currentRoundIndex + 1, 1, maxRound));
    UpdateStats(currentRoundIndex);
}

void ScoresPanelControllerUI::MoveBack() {
    SetCurrentRoundIndex(std::clamp(currentRoundIndex - 1, 1, maxRound));
    UpdateStats(currentRoundIndex);
}

} // namespace hearts
