/*
 * Shows a message and keeps its delayed hide as a single stored task, stopped before each restart
 * so that an older timer cannot hide a newer message.
 */
#include "ui/ShareNoticePanelUI.h"

#include "engine/Object.h"

namespace hearts {

void ShareNoticePanelUI::Awake() {
    FadeInOutPanel::Awake();
    hidingFinished.Add(this, [this] {
        // The object is switched off only if the panel has not become active again by the time the
        // fade ends.
        if (!IsActive()) {
            GetObject().SetActive(false);
        }
    });
}

void ShareNoticePanelUI::ShowMessage(const std::string& message) {
    if (engine::Text* text = messageText.Get()) {
        text->text = message;
    }
    GetObject().SetActive(true);
    hiding_.Stop();
    Show();
    hiding_ = StartTask(HideLater());
}

engine::Task ShareNoticePanelUI::HideLater() {
    co_await engine::WaitRealSeconds(secondsShown);
    Hide();
}

} // namespace hearts
