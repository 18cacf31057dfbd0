/*
 * Fills the name lines on Awake and passes each line's button event on to its player's
 * OnEditNameButton. SetName finds a line by its seat and rewrites its text.
 */
#include "ui/PlayerNamesInfoPanelControllerUI.h"

namespace hearts {

void PlayerNamesInfoPanelControllerUI::Awake() {
    for (const auto& lineRef : namesDictionary) {
        if (PlayerNameChangeItemUI* line = lineRef.Get()) {
            // Init copies the name once, so the line does not follow a later change by itself.
            line->Init();
            lineListeners_.Add(
                line->onChangeButtonClicked,
                [](Player* p) {
                    // A line without a player raises the event with null.
                    if (p) {
                        p->OnEditNameButton();
                    }
                },
                line);
        }
    }
}

void PlayerNamesInfoPanelControllerUI::OnDestroy() {
    lineListeners_.RemoveAll();
}

void PlayerNamesInfoPanelControllerUI::SetName(PlayerPosition position, const std::string& name) {
    for (const auto& lineRef : namesDictionary) {
        if (PlayerNameChangeItemUI* line = lineRef.Get(); line && line->Position() == position) {
            line->SetName(name);
            return;
        }
    }
}

} // namespace hearts
