/*
 * Builds the instruction from a direction, switches the pass button's object on and off, and hands
 * its clicks to callbacks held in one listener group. The panel hides the button on waking; after
 * that its visibility is up to the caller.
 */
#include "ui/SelectThreeCardsPanelUI.h"

#include "engine/Object.h"

namespace hearts {

void SelectThreeCardsPanelUI::Awake() {
    // This override replaces the base Awake, so the base has to be called explicitly.
    FadeInOutPanel::Awake();
    HideSwapButton();
}

std::string SelectThreeCardsPanelUI::InstructionText(PassingCardsDirection direction) {
    return "Select 3 cards to pass " + std::string(ToString(direction));
}

void SelectThreeCardsPanelUI::SetText(PassingCardsDirection direction) {
    if (auto* t = text.Get()) {
        t->text = InstructionText(direction);
    }
}

// Subscriptions add up: two calls with no UnsubscribeFromSubmit between them make one press run
// both callbacks. Without a button the callback is dropped.
void SelectThreeCardsPanelUI::SubscribeOnSubmit(std::function<void()> callback) {
    if (auto* b = passButton.Get()) {
        submitListeners_.Add(
            b->onClick,
            [callback = std::move(callback)] {
                // An empty std::function throws when called; this test makes the press do nothing
                // instead.
                if (callback) {
                    callback();
                }
            },
            b);
    }
}

void SelectThreeCardsPanelUI::UnsubscribeFromSubmit() {
    // Only what this panel bound: the click sound of the button stays.
    submitListeners_.RemoveAll();
}

void SelectThreeCardsPanelUI::ShowSwapButton() {
    if (auto* b = passButton.Get()) {
        b->GetObject().SetActive(true);
    }
}

void SelectThreeCardsPanelUI::HideSwapButton() {
    if (auto* b = passButton.Get()) {
        b->GetObject().SetActive(false);
    }
}

} // namespace hearts
