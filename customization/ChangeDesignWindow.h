#pragma once
// The window that asks before the screen design is switched (switching loads the other scene):
// Change raises selectEvent(true), Cancel selectEvent(false).

#include "engine/Event.h"
#include "ui/ChangeDesignWindowBase.h"

#include <functional>

namespace hearts {

class ChangeDesignWindow : public ChangeDesignWindowBase {
public:
    engine::Event<bool> selectEvent;

    void SubscribeOnSelection(std::function<void(bool)> callback) override;
    // Unbinds every listener of selectEvent.
    void UnsubscribeFromSelection() override;
    // Bound in the scene to the two buttons.
    void OnChangeButtonClicked();
    void OnCancelButtonClicked();
};

} // namespace hearts
