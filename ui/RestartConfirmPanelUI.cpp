/*
 * Decides whether a restart needs a question: with a match in progress the request only activates
 * the panel and the reload waits for Confirm, otherwise the reload happens at once. The match is
 * looked up on each call, and with an empty reference nothing is reloaded.
 */
#include "ui/RestartConfirmPanelUI.h"

#include "engine/Object.h"

namespace hearts {

void RestartConfirmPanelUI::Awake() {
    if (auto* b = confirmButton.Get()) {
        buttonListeners_.Add(
            b->onClick, [this] { Confirm(); }, b);
    }
    if (auto* b = cancelButton.Get()) {
        buttonListeners_.Add(
            b->onClick, [this] { Cancel(); }, b);
    }
}

void RestartConfirmPanelUI::OnDestroy() {
    buttonListeners_.RemoveAll();
}

void RestartConfirmPanelUI::RequestRestart() {
    Hearts* match = hearts.Get();
    if (!match) {
        return;
    }
    if (match->IsMatchInProgress()) {
        GetObject().SetActive(true);
        return;
    }
    match->ReloadGame();
}

void RestartConfirmPanelUI::Confirm() {
    // The panel closes before the reload, and also when there is no match to reload.
    GetObject().SetActive(false);
    if (Hearts* match = hearts.Get()) {
        match->ReloadGame();
    }
}

void RestartConfirmPanelUI::Cancel() {
    GetObject().SetActive(false);
}

} // namespace hearts
