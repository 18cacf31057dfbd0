#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerEvents.h"

namespace engine {

class Graphic;

// A clickable element: raises onClick when clicked while interactable (and its groups allow it).
class Button : public Component, public IPointerClickHandler {
public:
    Event<> onClick;
    bool interactable = true;
    Graphic* targetGraphic = nullptr; // tinted while pressed or disabled (optional)

    void OnPointerClick(const PointerEvent&) override {
        if (interactable && IsActiveAndEnabled()) {
            onClick.Invoke();
        }
    }
    // Presses the button as a click would (keyboard Enter, tests).
    void Press() { OnPointerClick({}); }
};

} // namespace engine
