#pragma once

#include "core/Player.h"
#include "core/rules/CardTypes.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"
#include "engine/Text.h"

#include <string>

namespace hearts {

// One line of the names list: a seat's name and its rename button.
class PlayerNameChangeItemUI : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Text> pName;
    engine::Ref<engine::Button> button;
    engine::Ref<Player> player;

    // The line's rename button was pressed, with the line's player.
    engine::Event<Player*> onChangeButtonClicked;

    // Shows the player's current name.
    void Init();
    void SetName(const std::string& name);
    void SubscribeOnChangeNameButtonClick();
    PlayerPosition Position() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerGroup buttonListeners_{this};
};

} // namespace hearts
