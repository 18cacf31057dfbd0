#pragma once

#include "engine/Component.h"

namespace hearts {

// Fits its own rectangle to the screen's safe area (the part clear of notches and rounded corners) by
// moving its anchors, once, on its first frame. A later change of the screen is not followed.
class SafeAreaPanel : public engine::Component {
public:
    bool updateBotBorder = true; // move the lower-left anchor
    bool updateTopBorder = true; // move the upper-right anchor

    // Applies the current screen's safe area now.
    void Fit();

protected:
    void Start() override { Fit(); }
};

} // namespace hearts
