#include "customization/ModificationPanelControllerUI.h"

namespace hearts {

ModificationItemUI* ModificationPanelControllerUI::GetItemById(int id) const {
    for (const auto& item : items) {
        if (ModificationItemUI* button = item.Get(); button && button->ID() == id) {
            return button;
        }
    }
    return nullptr;
}

void ModificationPanelControllerUI::SetCurrentItem(int id) {
    ModificationItemUI* button = GetItemById(id);
    if (!button) {
        return; // an id no button has: the marking stays as it is
    }
    if (button == currentItem.Get()) {
        return;
    }
    if (ModificationItemUI* previous = currentItem.Get()) {
        previous->Activate(false);
    }
    currentItem = button;
    button->Activate(true);
    if (engine::Object* frame = selection.Get()) {
        frame->SetParent(&button->GetObject(), false);
        frame->GetTransform().SetLocalPosition({0, 0, 0});
        frame->GetTransform().Stretch();
        frame->SetAsFirstSibling(); // drawn behind the button's own content
    }
}

void ModificationPanelControllerUI::ShowStartOfList() {
    // The page opens at the start of its list.
    engine::Object* grid = container.Get();
    engine::Object* parent = grid ? grid->Parent() : nullptr;
    while (parent) {
        if (auto* scroll = parent->GetComponent<engine::ScrollRect>()) {
            scroll->SetVerticalNormalizedPosition(1);
            return;
        }
        parent = parent->Parent();
    }
}

void ModificationPanelControllerUI::FitSelection() {
    engine::Object* frame = selection.Get();
    engine::Object* grid = container.Get();
    if (!frame || !grid) {
        return;
    }
    frame->SetActive(true);
    // Spread over the marked button, it is exactly one cell, whatever size the grid gives its cells.
    frame->GetTransform().Stretch();
}

} // namespace hearts
