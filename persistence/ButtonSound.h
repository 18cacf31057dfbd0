#pragma once

#include "engine/Component.h"

namespace hearts {

// Gives the control on the same object (a button or a toggle) the click sound: each press plays
// "button_click" through the sound service when one exists (a click never creates the service). It
// finds the control when awoken, so in a scene build (where every component is awoken after all are
// added) the order of the two components does not matter.
class ButtonSound : public engine::Component {
public:
    void PlaySound();

protected:
    void Awake() override;
};

} // namespace hearts
