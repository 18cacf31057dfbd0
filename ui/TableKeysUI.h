#pragma once
// The keys of the table: the arrow keys move across South's hand (only the cards that may be played
// take the focus while playing; every card while passing), Enter or Space plays or selects the focused
// card, "P" passes, "H" asks for the hint, "Z" undoes and "L" shows the last trick. Each key does what
// a tap does: a card key goes through the card's own click (and, for a raised card, the play point's),
// a letter presses its control, and only while a click could reach it, so nothing fires under a modal
// panel. While a text field is being edited the keys type (the event system keeps them).
//
// The focused card is outlined like a focused control. All references are scene-set.

#include "core/Card.h"
#include "core/Human.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Ref.h"
#include "ui/LastTrickControllerUI.h"

#include <vector>

namespace hearts {

class TableKeysUI : public engine::Component {
public:
    engine::Ref<Human> human;
    engine::Ref<engine::Button> passButton;
    engine::Ref<engine::Button> hintButton;
    engine::Ref<engine::Button> undoButton;
    engine::Ref<LastTrickControllerUI> lastTrick; // optional

    // The card the arrow keys are on (null when none).
    Card* FocusedCard() const { return focused_.Get(); }
    // Idle while the card the keys are on (if any) can still be chosen.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnKey(engine::KeyPress& key);
    // The cards the arrows move across now, in hand order (none while no choice is open or the hand is
    // covered).
    std::vector<Card*> Candidates() const;
    bool MoveFocus(int step);
    bool ChooseFocused();
    bool Press(engine::Button* button);
    bool ToggleLastTrick();
    void SetFocused(Card* card);

    CardRef focused_;
};

} // namespace hearts
