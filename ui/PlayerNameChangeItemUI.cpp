/*
 * Shows a player's name and turns a click on the button into onChangeButtonClicked, carrying that
 * player. Awake connects the click and OnDestroy disconnects it.
 */
#include "ui/PlayerNameChangeItemUI.h"

namespace hearts {

void PlayerNameChangeItemUI::Awake() {
    if (auto* b = button.Get()) {
        buttonListeners_.Add(
            b->onClick, [this] { SubscribeOnChangeNameButtonClick(); }, b);
    }
}

void PlayerNameChangeItemUI::OnDestroy() {
    buttonListeners_.RemoveAll();
}

void PlayerNameChangeItemUI::Init() {
    if (Player* p = player.Get()) {
        SetName(p->Name());
    }
}

void PlayerNameChangeItemUI::SetName(const std::string& name) {
    if (auto* t = pName.Get()) {
        t->text = name;
    }
}

void PlayerNameChangeItemUI::SubscribeOnChangeNameButtonClick() {
    // The pointer is null when no player is set, so listeners must check it.
    onChangeButtonClicked.Invoke(player.Get());
}

PlayerPosition PlayerNameChangeItemUI::Position() const {
    const Player* p = player.Get();
    return p ? p->Position() : PlayerPosition::South;
}

} // namespace hearts
