/*
 * Writes each seat's total and the match target into text fields. Start fills them once from the
 * match, and after that each statsUpdated event calls Refresh with the data it carries.
 */
#include "ui/MatchTotalsUI.h"

#include "core/Hearts.h"

namespace hearts {

void MatchTotalsUI::OnEnable() {
    listeners_.Add(Hearts::statsUpdated, [this](std::shared_ptr<HeartsData> data) { Refresh(data); });
}

void MatchTotalsUI::OnDisable() {
    listeners_.RemoveAll();
}

void MatchTotalsUI::Start() {
    const Hearts* h = match.Get();
    Refresh(h ? h->GetData() : nullptr);
}

int MatchTotalsUI::TotalOf(const HeartsData* data, PlayerPosition seat) {
    // The history is read at CurrendRoundIndex - 2: index 2 reads entry 0 and index 5 reads entry
    // 3. Below 2 that would be negative, so the total is 0, as it is for null data.
    if (!data || data->CurrendRoundIndex < 2) {
        return 0;
    }
    const PlayerRoundsHistory* history = data->GetPlayerHistory(seat);
    const std::shared_ptr<PlayerData> last =
        history ? history->GetRoundStats(data->CurrendRoundIndex - 2) : nullptr;
    return last ? last->TotalScore : 0;
}

void MatchTotalsUI::Refresh(const std::shared_ptr<HeartsData>& data) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (engine::Text* text = totals[static_cast<std::size_t>(seat)].Get()) {
            std::string line = totalFormat;
            const std::string number = std::to_string(TotalOf(data.get(), static_cast<PlayerPosition>(seat)));
            // Only the first {} is replaced, so "Total {}" with 26 gives "Total 26"; a format
            // without {} shows the bare number.
            if (const auto at = line.find("{}"); at != std::string::npos) {
                line.replace(at, 2, number);
            } else {
                line = number;
            }
            text->text = line;
        }
    }
    if (engine::Text* text = target.Get()) {
        const Hearts* h = match.Get();
        const int score = h ? h->settings.MatchScore() : 0;
        text->text = score > 0 ? "to " + std::to_string(score) : std::string();
    }
}

} // namespace hearts
