#pragma once

#include "core/rules/CardTypes.h"
#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"
#include "ui/PlayerNameChangeItemUI.h"

#include <string>
#include <vector>

namespace hearts {

// The list of the four seats' names inside the settings panel; a line's button starts the rename of
// its seat (the player raises the rename request, the UI manager opens the rename panel).
class PlayerNamesInfoPanelControllerUI : public engine::Component {
public:
    // Scene-set: one line per seat.
    std::vector<engine::Ref<PlayerNameChangeItemUI>> namesDictionary;

    // Writes `name` into the first line of that seat.
    void SetName(PlayerPosition position, const std::string& name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerGroup lineListeners_{this};
};

} // namespace hearts
