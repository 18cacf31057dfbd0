#include "ui/QuitPanelControllerUI.h"

#include "engine/Application.h"
#include "engine/Object.h"

namespace hearts {

void QuitPanelControllerUI::Awake() {
    if (auto* b = quitButton.Get()) {
        b->onClick.Add(this, [this] { Quit(); });
    }
    if (auto* b = cancelButton.Get()) {
        b->onClick.Add(this, [this] { Cancel(); });
    }
}

void QuitPanelControllerUI::OnDestroy() {
    if (auto* b = quitButton.Get()) {
        b->onClick.RemoveOwner(this);
    }
    if (auto* b = cancelButton.Get()) {
        b->onClick.RemoveOwner(this);
    }
}

void QuitPanelControllerUI::Quit() {
    engine::Application::Quit();
}

void QuitPanelControllerUI::Cancel() {
    GetObject().SetActive(false);
}

} // namespace hearts
