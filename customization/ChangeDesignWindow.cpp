/*
 * Turns the two button clicks into one yes-or-no event; the handlers neither close the window nor
 * switch the design themselves.
 */
#include "customization/ChangeDesignWindow.h"

namespace hearts {

void ChangeDesignWindow::SubscribeOnSelection(std::function<void(bool)> callback) {
    selectEvent.Add(std::move(callback));
}

void ChangeDesignWindow::UnsubscribeFromSelection() {
    selectEvent.Clear();
}

void ChangeDesignWindow::OnChangeButtonClicked() {
    selectEvent.Invoke(true);
}

void ChangeDesignWindow::OnCancelButtonClicked() {
    selectEvent.Invoke(false);
}

} // namespace hearts
