#pragma once
// The panel around the prize wheel. While it is enabled it listens to the wheel's prize; it grants
// nothing: it announces the prize in its label (and the scene may listen to onPrizeShown).

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "startup/FortuneWheel.h"

namespace hearts {

class TryFortunePanelUI : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<engine::Object> coinsView; // not used by the panel
    engine::Ref<engine::Object> undoView;  // not used by the panel
    engine::Ref<FortuneWheel> fortuneWheel;
    engine::Ref<engine::Text> prizeText; // where the prize is announced

    void OnPrize(FortuneWheel::PrizeType prize);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hearts
