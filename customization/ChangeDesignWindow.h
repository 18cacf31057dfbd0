#pragma once
// The window that asks before the screen design is switched (switching loads the other scene):
// Change raises selectEvent(true), Cancel selectEvent(false).

#include "engine/Event.h"
#include "ui/FadeInOutPanel.h"

#include <functional>

namespace hearts {

class ChangeDesignWindow : public FadeInOutPanel {
public:
    engine::Event<bool> selectEvent;

    void SubscribeOnSelection(std::function<void(bool)> callback);
    // Unbinds every listener of selectEvent.
    void UnsubscribeFromSelection();
    // Bound in the scene to the two buttons.
    void OnChangeButtonClicked();
    void OnCancelButtonClicked();
};

} // namespace hearts
