/*
 * Subscribes to the wheel's prize event while enabled and writes the prize into a label.
 */
#include "startup/TryFortunePanelUI.h"

namespace hearts {

void TryFortunePanelUI::OnEnable() {
    if (FortuneWheel* wheel = fortuneWheel.Get()) {
        wheel->onPrize.Add(this, [this](FortuneWheel::PrizeType prize) { OnPrize(prize); });
    }
}

// Undoes OnEnable's subscription, so enabling the panel again does not announce one prize through
// two handlers.
void TryFortunePanelUI::OnDisable() {
    if (FortuneWheel* wheel = fortuneWheel.Get()) {
        wheel->onPrize.RemoveOwner(this);
    }
}

void TryFortunePanelUI::OnPrize(FortuneWheel::PrizeType prize) {
    if (engine::Text* text = prizeText.Get()) {
        text->text = "You won " + FortuneWheel::ToString(prize) + "!";
    }
}

} // namespace hearts
