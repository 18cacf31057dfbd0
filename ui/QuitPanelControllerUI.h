#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"

namespace hearts {

// The panel the back key opens: Quit ends the program cleanly (the main loop tears the scenes down,
// so the save file and the preferences are written), Cancel closes the panel.
class QuitPanelControllerUI : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Button> quitButton;
    engine::Ref<engine::Button> cancelButton;

    void Quit();
    void Cancel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerGroup buttonListeners_{this};
};

} // namespace hearts
