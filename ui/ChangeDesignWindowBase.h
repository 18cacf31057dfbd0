#pragma once

#include "ui/FadeInOutPanel.h"

#include <functional>

namespace hearts {

// What the UI manager needs of the window that asks before the screen design is switched (which
// lives in a layer above it): a fading panel that answers once per question, true for Change and
// false for Cancel.
class ChangeDesignWindowBase : public FadeInOutPanel {
public:
    virtual void SubscribeOnSelection(std::function<void(bool)> callback) = 0;
    // Unbinds every listener of the answer.
    virtual void UnsubscribeFromSelection() = 0;
};

} // namespace hearts
