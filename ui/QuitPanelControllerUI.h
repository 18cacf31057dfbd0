#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"

#include <functional>

namespace hearts {

// The panel the back key opens: Quit ends the program cleanly (the main loop tears the scenes down,
// so the save file and the preferences are written) through the game manager the scene names, Cancel
// closes the panel.
class QuitPanelControllerUI : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Button> quitButton;
    engine::Ref<engine::Button> cancelButton;
    // Ends the app (the game manager's QuitGame); empty: the app is asked to quit directly.
    std::function<void()> quitGame;

    void Quit();
    void Cancel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerGroup buttonListeners_{this};
};

} // namespace hearts
