#pragma once

#include "core/MarksPanelUIController.h"
#include "core/rules/CardTypes.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "ui/PlayerStatsControllerUI.h"

#include <map>

namespace hearts {

// A row of the hand-end and scores panels: name, total, the hand's points and the hand's badges.
class PlayerRoundStatsControllerUI : public PlayerStatsControllerUI {
public:
    // Scene-set.
    engine::Ref<engine::Text> handScores;
    engine::Ref<MarksPanelUIController> handMarks;

    void SetHandScores(int score);
    // Every badge off, then on for each mark whose bit is set in `marks`.
    void SetMarks(int marks);
    void DeactivateAllMarks();
    // Total and hand points "0", every badge off; the name stays.
    void ClearAll() override;
};

// The rows of one panel, one per seat (scene-set); visited in seat order.
struct PlayerRoundStatsDictionaryUI {
    std::map<PlayerPosition, engine::Ref<PlayerRoundStatsControllerUI>> rows;
};

} // namespace hearts
