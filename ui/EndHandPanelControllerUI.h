#pragma once

#include "core/HeartsData.h"
#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "ui/FadeInOutPanel.h"
#include "ui/PlayerRoundStatsControllerUI.h"

#include <functional>
#include <memory>
#include <string>

namespace hearts {

// The score table shown after every hand that does not end the match: each seat's name, the hand's
// points and badges and the match total. Continue lets the match go on.
class EndHandPanelControllerUI : public FadeInOutPanel {
public:
    // Scene-set.
    PlayerRoundStatsDictionaryUI statsDictionary;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Text> nextPassText; // which way the next hand passes (optional)

    // Fills every row from the last hand of its seat's history, and names the next hand's passing.
    void SetPlayersInfo(const std::shared_ptr<HeartsData>& data);

    // Each press of the continue button invokes `callback`.
    void SubscribeOnContinueButton(std::function<void()> callback);
    void UnsubscribeFromContinueButton();

    void Show() override { FadeInOutPanel::Show(); }
    void Hide() override { FadeInOutPanel::Hide(); }

    // "Next hand: pass Left", "... pass Right", "... pass Across" or "Next hand: no passing".
    static std::string NextPassText(int nextHandNumber);

private:
    engine::ListenerGroup continueListeners_{this};
};

} // namespace hearts
