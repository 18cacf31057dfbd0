/*
 * Binds two optional buttons on waking and unbinds them on destruction; one closes the panel, the
 * other quits.
 */
#include "ui/QuitPanelControllerUI.h"

#include "engine/Application.h"
#include "engine/Object.h"

namespace hearts {

void QuitPanelControllerUI::Awake() {
    if (auto* b = quitButton.Get()) {
        buttonListeners_.Add(
            b->onClick, [this] { Quit(); }, b);
    }
    if (auto* b = cancelButton.Get()) {
        buttonListeners_.Add(
            b->onClick, [this] { Cancel(); }, b);
    }
}

void QuitPanelControllerUI::OnDestroy() {
    buttonListeners_.RemoveAll();
}

void QuitPanelControllerUI::Quit() {
    // Calling an empty std::function throws, so it is tested first; a handler that is set replaces
    // the direct quit below.
    if (quitGame) {
        quitGame();
        return;
    }
    engine::Application::Quit();
}

void QuitPanelControllerUI::Cancel() {
    GetObject().SetActive(false);
}

} // namespace hearts
