/*
 * Switches badges by looking each mark up in the editor-filled map. A mark with no entry and an
 * entry with an empty reference are treated alike: nothing is switched, and IsActive answers
 * false.
 */
#include "core/MarksPanelUIController.h"

namespace hearts {

void MarksPanelUIController::SetActive(Marks mark, bool active) {
    auto it = marksDictionary.find(mark);
    if (it != marksDictionary.end() && it->second) {
        it->second->SetActive(active);
    }
}

void MarksPanelUIController::DeactivateAll() {
    for (auto& [mark, badge] : marksDictionary) {
        if (badge) {
            badge->SetActive(false);
        }
    }
}

bool MarksPanelUIController::IsActive(Marks mark) const {
    auto it = marksDictionary.find(mark);
    return it != marksDictionary.end() && it->second && it->second->ActiveSelf();
}

} // namespace hearts
