#pragma once
// The customization panel: a main page with one button per kind of design (table skins, card fronts,
// card backs) and one page per kind with a grid of its items. It always opens on its main page; the
// main page's buttons are bound while it is open and unbound when it closes.

#include "customization/ModificationPanelControllerUI.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "ui/CustomizationPanelBase.h"
#include "engine/ListenerGroup.h"

namespace hearts {

class ModificationsManager;

class CustomizationPanelControllerUI : public CustomizationPanelBase {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::Button> cardFrontButton;
    engine::Ref<engine::Button> cardBackButton;
    engine::Ref<engine::Object> selectionPanel;
    engine::Ref<ModificationPanelControllerUI> tablePanel;
    engine::Ref<ModificationPanelControllerUI> cardFrontPanel;
    engine::Ref<ModificationPanelControllerUI> cardBackPanel;

    // Builds the three kind pages from the manager's collections.
    void InitModifications(ModificationsManager& manager);
    void InitModifications() override;
    void ShowSpecificPanel(ModificationPanelControllerUI* page);
    void OpenMainPanel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPages(bool show);

    engine::ListenerGroup buttons_{this};
};

} // namespace hearts
