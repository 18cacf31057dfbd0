#pragma once

#include "core/HeartsData.h"
#include "core/rules/CardTypes.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "ui/FadeInOutPanel.h"
#include "ui/PlayerStatsControllerUI.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace hearts {

// The panel shown when a match ends: the win or the lose look, the four seats ranked from the lowest
// total down, a share button and Play again.
class WinLosePanelControllerUI : public FadeInOutPanel {
public:
    // One row per seat (scene-set). The rows must be the only children of their parent: ranking moves
    // each row to its place among its siblings, and a layout of that parent shows the order.
    struct PlayerGameStatsDictionaryUI {
        std::map<PlayerPosition, engine::Ref<PlayeGameStatsControllerUI>> rows;
    };

    // Scene-set.
    PlayerGameStatsDictionaryUI statsDictionary;
    engine::Ref<engine::Button> playAgainButton;
    engine::Ref<engine::Button> shareButton;
    std::vector<engine::Ref<engine::Object>> loseItems; // shown only for a loss
    std::vector<engine::Ref<engine::Object>> winItems;  // shown only for a win

    void SetWin();
    void SetLose();
    // Writes every seat's name and final total and orders the rows, lowest total first; seats with
    // equal totals keep the order of the match record's histories.
    void SetPlayersInfo(const std::shared_ptr<HeartsData>& data);

    void SubscribeOnPlayAgainButton(std::function<void()> callback);
    void UnsubscribeFromPlayAgainButton();
    void SubscribeOnShareButton(std::function<void()> callback);
    void UnsubscribeFromShareButton();

private:
    void EnableWin(bool enable);
    void EnableLose(bool enable);

    engine::ListenerGroup playAgainListeners_{this};
    engine::ListenerGroup shareListeners_{this};
};

} // namespace hearts
