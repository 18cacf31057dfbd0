#pragma once
// A part of the screen that reports taps and does nothing else (no focus, no look of its own). It
// takes taps where its object's graphic takes them; a clear image makes a plain area tappable.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerEvents.h"

namespace hearts {

class TapArea : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> tapped;

    void OnPointerClick(const engine::PointerEvent& e) override {
        if (e.button == 0) {
            tapped.Invoke();
        }
    }
};

} // namespace hearts
