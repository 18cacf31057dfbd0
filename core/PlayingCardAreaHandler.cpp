/*
 * Switches the highlight's object on and off, sizes the spot's rectangle and passes clicks on to
 * the listeners of clicked; without a highlight image, Show and Hide do nothing and IsShown is
 * false.
 */
#include "core/PlayingCardAreaHandler.h"

#include "engine/Object.h"
#include "engine/Transform.h"

namespace hearts {

void PlayingCardAreaHandler::Awake() {
    rectTransform = &GetTransform();
}

void PlayingCardAreaHandler::Show() {
    if (image) {
        image->GetObject().SetActive(true);
    }
}

void PlayingCardAreaHandler::Hide() {
    if (image) {
        image->GetObject().SetActive(false);
    }
}

bool PlayingCardAreaHandler::IsShown() const {
    return image && image->GetObject().ActiveSelf();
}

void PlayingCardAreaHandler::SetSize(engine::Vec2 size) {
    // Awake fills rectTransform, so a call before it falls back to GetTransform().
    engine::Transform& t = rectTransform ? *rectTransform : GetTransform();
    t.MakeRect();
    t.SetSize(size);
}

void PlayingCardAreaHandler::OnPointerClick(const engine::PointerEvent&) {
    if (clicked.HasListeners()) {
        clicked.Invoke();
    }
}

} // namespace hearts
