#pragma once

#include "engine/Event.h"
#include "engine/PointerEvents.h"
#include "engine/Selectable.h"

namespace engine {

// A clickable element: raises onClick when clicked while interactable (and its groups allow it).
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEvent& e) override {
        if (e.button == 0 && IsInteractable()) {
            onClick.Invoke();
        }
    }
    // Presses the button as a click would (keyboard Enter, tests).
    void Press() override { OnPointerClick({}); }
};

} // namespace engine
