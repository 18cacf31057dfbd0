/*
 * Copies the last recorded hand of each seat into the row wired to that seat, and turns the next
 * hand's number into a line about passing. Presses of Continue go to the callbacks that were
 * added; the panel does not hide itself on a press.
 */
#include "ui/EndHandPanelControllerUI.h"

#include "core/rules/Passing.h"

namespace hearts {

void EndHandPanelControllerUI::SetPlayersInfo(const std::shared_ptr<HeartsData>& data) {
    if (!data) {
        return;
    }
    if (engine::Text* next = nextPassText.Get()) {
        // The record has moved on to the next hand already.
        next->text = NextPassText(data->CurrendRoundIndex);
    }
    for (const auto& [position, rowRef] : statsDictionary.rows) {
        PlayerRoundStatsControllerUI* row = rowRef.Get();
        const PlayerRoundsHistory* history = data->GetPlayerHistory(position);
        // A seat that lacks a row or a history is passed over, and the others are still filled.
        if (!row || !history) {
            continue;
        }
        row->SetPlayerName(history->Name);
        if (std::shared_ptr<PlayerData> last = history->GetLastRoundStats()) {
            row->SetTotalScore(last->TotalScore);
            row->SetMarks(last->Marks);
            row->SetHandScores(last->Score);
        } else {
            row->ClearAll();
        }
    }
}

std::string EndHandPanelControllerUI::NextPassText(int nextHandNumber) {
    // An empty direction stands for a hand without passing, which has its own wording.
    const std::optional<PassingCardsDirection> direction = PassDirectionOfHand(nextHandNumber);
    return direction ? "Next hand: pass " + std::string(ToString(*direction)) : "Next hand: no passing";
}

void EndHandPanelControllerUI::SubscribeOnContinueButton(std::function<void()> callback) {
    if (auto* b = continueButton.Get()) {
        // Each call adds a further listener, and UnsubscribeFromContinueButton drops them all
        // together. The listener owns the callback and tests it before the call, since invoking an
        // empty std::function throws.
        continueListeners_.Add(
            b->onClick,
            [callback = std::move(callback)] {
                if (callback) {
                    callback();
                }
            },
            b);
    }
}

void EndHandPanelControllerUI::UnsubscribeFromContinueButton() {
    continueListeners_.RemoveAll();
}

} // namespace hearts
