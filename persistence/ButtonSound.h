#pragma once

#include "engine/Component.h"

namespace hearts {

// Gives the button on the same object the click sound: each click plays "button_click" through the
// sound service when one exists (a click never creates the service). Add it after the Button: it looks
// for the button when awoken.
class ButtonSound : public engine::Component {
public:
    void PlaySound();

protected:
    void Awake() override;
};

} // namespace hearts
