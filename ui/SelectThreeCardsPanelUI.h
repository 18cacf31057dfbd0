#pragma once

#include "core/rules/CardTypes.h"
#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "ui/FadeInOutPanel.h"

#include <functional>
#include <string>

namespace hearts {

// The panel shown while the human player picks the three cards to pass: the instruction with the
// direction, and the pass button, visible only while exactly three cards are selected. It knows
// nothing of cards or players; the UI manager drives it.
class SelectThreeCardsPanelUI : public FadeInOutPanel {
public:
    // Scene-set.
    engine::Ref<engine::Button> passButton;
    engine::Ref<engine::Text> text;

    // "Select 3 cards to pass Left" (Right, Across).
    static std::string InstructionText(PassingCardsDirection direction);
    void SetText(PassingCardsDirection direction);

    // Each press of the pass button invokes `callback`.
    void SubscribeOnSubmit(std::function<void()> callback);
    void UnsubscribeFromSubmit();

    void ShowSwapButton();
    void HideSwapButton();

protected:
    void Awake() override;

private:
    engine::ListenerGroup submitListeners_{this};
};

} // namespace hearts
