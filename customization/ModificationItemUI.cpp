/*
 * Shows an item's preview and mark, and reports clicks by id; a click does not move the mark,
 * which changes only through Activate.
 */
#include "customization/ModificationItemUI.h"

namespace hearts {

void ModificationItemUI::SetPreview(engine::SpritePtr sprite) {
    if (engine::Image* image = previewImage.Get()) {
        image->sprite = std::move(sprite);
        image->preserveAspect = true;
    }
}

void ModificationItemUI::Activate(bool active) {
    // Recorded even when there is no mark object.
    active_ = active;
    if (engine::Object* mark = activeIndicator.Get()) {
        mark->SetActive(active);
    }
}

void ModificationItemUI::OnPointerClick(const engine::PointerEvent&) {
    clickedEvent.Invoke(id);
}

} // namespace hearts
