/*
 * Shows one of two layouts of a panel when it starts, and passes its OK click on to the subscribed
 * callbacks.
 */
#include "startup/DummyPanelController.h"

#include "engine/Screen.h"

namespace hearts {

void DummyPanelController::Start() {
    // A landscape screen is the tablet layout of the game.
    const bool tablet = !engine::Screen::current().isPortrait() && isTabletAllowed;
    if (engine::Object* phone = phoneLayout.Get()) {
        phone->SetActive(!tablet);
    }
    if (engine::Object* wide = tabletLayout.Get()) {
        wide->SetActive(tablet);
    }
}

void DummyPanelController::SubscribeOnClick(std::function<void()> callback) {
    onOkClickedEvent.Add(std::move(callback));
}

void DummyPanelController::UnsubsribeFromOnClick() {
    // Clears the whole event, not just the caller's callback, since the method takes nothing that
    // would name one.
    onOkClickedEvent.Clear();
}

void DummyPanelController::OnOkClicked() {
    onOkClickedEvent.Invoke();
}

} // namespace hearts
