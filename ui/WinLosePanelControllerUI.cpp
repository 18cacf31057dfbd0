/*
 * Fills the end-of-match panel from the match record and connects its two buttons to callbacks
 * supplied from outside. The win and lose looks are two lists of objects switched in opposite
 * directions, so choosing one look also clears the other. Each button has its own listener group,
 * so unsubscribing one leaves the other connected.
 */
#include "ui/WinLosePanelControllerUI.h"

#include <algorithm>

namespace hearts {

namespace {

void SetAll(const std::vector<engine::Ref<engine::Object>>& items, bool active) {
    for (const auto& item : items) {
        if (engine::Object* o = item.Get()) {
            o->SetActive(active);
        }
    }
}

void Bind(const engine::Ref<engine::Button>& button, engine::ListenerGroup& group,
          std::function<void()> callback) {
    if (auto* b = button.Get()) {
        group.Add(
            b->onClick,
            [callback = std::move(callback)] {
                // An empty std::function would throw when called, so a click without a callback
                // does nothing.
                if (callback) {
                    callback();
                }
            },
            b);
    }
}

} // namespace

void WinLosePanelControllerUI::EnableWin(bool enable) {
    SetAll(winItems, enable);
}

void WinLosePanelControllerUI::EnableLose(bool enable) {
    SetAll(loseItems, enable);
}

void WinLosePanelControllerUI::SetWin() {
    EnableWin(true);
    EnableLose(false);
}

void WinLosePanelControllerUI::SetLose() {
    EnableWin(false);
    EnableLose(true);
}

void WinLosePanelControllerUI::SetPlayersInfo(const std::shared_ptr<HeartsData>& data) {
    if (!data) {
        return;
    }
    // The last round's stats carry the running total, so nothing is summed here; a player with no
    // finished round counts as 0.
    auto total = [](const PlayerRoundsHistory* h) {
        std::shared_ptr<PlayerData> last = h->GetLastRoundStats();
        return last ? last->TotalScore : 0;
    };
    // Pointers into the record are sorted, which leaves the record's own order untouched; they are
    // used only within this call.
    std::vector<const PlayerRoundsHistory*> sorted;
    for (const PlayerRoundsHistory& h : data->PlayersRoundsStatsHistory) {
        sorted.push_back(&h);
    }
    // Totals of 30, 12, 12 and 101 give the order second, third, first, fourth, and with all rows
    // present these get sibling indexes 0 to 3.
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [&](const PlayerRoundsHistory* a, const PlayerRoundsHistory* b) { return total(a) < total(b); });
    int place = 0;
    for (const PlayerRoundsHistory* h : sorted) {
        auto it = statsDictionary.rows.find(h->Position);
        PlayeGameStatsControllerUI* row = it == statsDictionary.rows.end() ? nullptr : it->second.Get();
        // A seat without a row is skipped before the place is advanced, so the remaining rows
        // still get consecutive indexes.
        if (!row) {
            continue;
        }
        row->SetPlayerName(h->Name);
        row->SetTotalScore(total(h));
        row->GetObject().SetSiblingIndex(place++);
    }
}

void WinLosePanelControllerUI::SubscribeOnPlayAgainButton(std::function<void()> callback) {
    Bind(playAgainButton, playAgainListeners_, std::move(callback));
}

void WinLosePanelControllerUI::UnsubscribeFromPlayAgainButton() {
    playAgainListeners_.RemoveAll();
}

void WinLosePanelControllerUI::SubscribeOnShareButton(std::function<void()> callback) {
    Bind(shareButton, shareListeners_, std::move(callback));
}

void WinLosePanelControllerUI::UnsubscribeFromShareButton() {
    shareListeners_.RemoveAll();
}

} // namespace hearts
