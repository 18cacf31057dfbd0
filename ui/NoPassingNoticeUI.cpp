/*
 * Starts a fading notice when a full hand is dealt that has no pass direction. ShowNotice chains
 * the panel's own events: once shown it is told to hide, and once hidden its listeners are removed
 * and its object is deactivated.
 */
#include "ui/NoPassingNoticeUI.h"

#include "core/Round.h"
#include "core/rules/Passing.h"
#include "engine/Object.h"

namespace hearts {

void NoPassingNoticeUI::OnEnable() {
    listeners_.Add(Round::handDealtEvent,
                   [this](int hand, int tricksLeft) { OnHandDealt(hand, tricksLeft); });
}

void NoPassingNoticeUI::OnDisable() {
    listeners_.RemoveAll();
    noticeListeners_.RemoveAll();
}

void NoPassingNoticeUI::OnHandDealt(int handNumber, int tricksLeft) {
    if (tricksLeft == kHandSize && !PassDirectionOfHand(handNumber)) {
        ShowNotice();
    }
}

void NoPassingNoticeUI::ShowNotice() {
    FadeInOutPanel* panel = notice.Get();
    if (!panel) {
        return;
    }
    // A notice still running has its listeners attached; removing them first keeps each step from
    // running twice.
    noticeListeners_.RemoveAll();
    noticeListeners_.Add(
        panel->showingFinished, [panel] { panel->Hide(); }, panel);
    noticeListeners_.Add(
        panel->hidingFinished,
        [this, panel] {
            noticeListeners_.RemoveAll();
            panel->GetObject().SetActive(false);
        },
        panel);
    panel->GetObject().SetActive(true);
    panel->Show();
}

} // namespace hearts
