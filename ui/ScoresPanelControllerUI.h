#pragma once

#include "core/HeartsData.h"
#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "ui/FadeInOutPanel.h"
#include "ui/PlayerRoundStatsControllerUI.h"

#include <memory>

namespace hearts {

// The score table the user opens from the game screen: one page per finished hand of the match.
// It is kept filled whether it is shown or not: every change of the match record moves it to the
// newest finished hand, and a new match clears it.
class ScoresPanelControllerUI : public FadeInOutPanel {
public:
    // Scene-set.
    PlayerRoundStatsDictionaryUI statsDictionary;
    engine::Ref<engine::Text> roundsCounter; // "page/pages"
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;

    // New match data (the match controller's statsUpdated); null clears the table.
    void UpdateStats(const std::shared_ptr<HeartsData>& newData);
    void MoveForward();
    void MoveBack();

    void Show() override { FadeInOutPanel::Show(); }
    void Hide() override { FadeInOutPanel::Hide(); }

    // The page shown, from 1, and the number of pages.
    int CurrentRoundIndex() const { return currentRoundIndex; }
    int MaxRound() const { return maxRound; }

private:
    void SetCurrentRoundIndex(int value);
    void UpdateButtons();
    void UpdateNames();
    void UpdateStats(int roundIndex);
    void UpdateRoundsCounterText();
    void Clear();

    int currentRoundIndex = 1;
    int maxRound = 1;
    std::shared_ptr<HeartsData> data;
};

} // namespace hearts
