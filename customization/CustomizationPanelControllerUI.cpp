/*
 * Moves the player between the main page and the three item pages, and fills those pages from the
 * manager's collections. Enabling the panel shows the main page and binds its buttons; a click
 * opens the matching page and logs an analytics event. Disabling hides the pages and unbinds the
 * buttons, so the two calls must stay paired.
 */
#include "customization/CustomizationPanelControllerUI.h"

#include "core/AnalyticsEvents.h"
#include "customization/ModificationsManager.h"

namespace hearts {

void CustomizationPanelControllerUI::InitModifications(ModificationsManager& manager) {
    if (ModificationPanelControllerUI* page = tablePanel.Get()) {
        page->Init(manager.TableCollection());
    }
    if (ModificationPanelControllerUI* page = cardFrontPanel.Get()) {
        page->Init(manager.FrontsCardCollection());
    }
    if (ModificationPanelControllerUI* page = cardBackPanel.Get()) {
        page->Init(manager.CardBackCollection());
    }
}

void CustomizationPanelControllerUI::InitModifications() {
    if (ModificationsManager* manager = ModificationsManager::Instance()) {
        InitModifications(*manager);
    }
}

void CustomizationPanelControllerUI::OnEnable() {
    // The page is captured by value as a Ref and resolved at the click, not at binding time. A
    // button missing from the scene is skipped.
    auto bind = [this](const engine::Ref<engine::Button>& button,
                       engine::Ref<ModificationPanelControllerUI> page, const char* event) {
        if (engine::Button* b = button.Get()) {
            buttons_.Add(
                b->onClick,
                [this, page, event] {
                    ShowSpecificPanel(page.Get());
                    AnalyticsEvents::LogEvent(event);
                },
                b);
        }
    };
    bind(backgroundButton, tablePanel, "shop_tables_opened");
    bind(cardFrontButton, cardFrontPanel, "shop_cardfronts_opened");
    bind(cardBackButton, cardBackPanel, "shop_cardbacks_opened");
    if (engine::Object* main = selectionPanel.Get()) {
        main->SetActive(true);
    }
}

void CustomizationPanelControllerUI::OnDisable() {
    // OnEnable does not hide the item pages, so they are hidden here; otherwise the last one would
    // still be showing beside the main page at the next opening.
    ShowPages(false);
    buttons_.RemoveAll();
}

// Opens one page without closing the others; that is left to OpenMainPanel and OnDisable.
void CustomizationPanelControllerUI::ShowSpecificPanel(ModificationPanelControllerUI* page) {
    GetObject().SetActive(true);
    if (page) {
        page->GetObject().SetActive(true);
    }
    if (engine::Object* main = selectionPanel.Get()) {
        // Hidden last, because activating the panel above can run OnEnable, which shows the main
        // page.
        main->SetActive(false);
    }
}

void CustomizationPanelControllerUI::OpenMainPanel() {
    if (engine::Object* main = selectionPanel.Get()) {
        main->SetActive(true);
    }
    ShowPages(false);
}

void CustomizationPanelControllerUI::ShowPages(bool show) {
    for (const auto* page : {&tablePanel, &cardFrontPanel, &cardBackPanel}) {
        if (ModificationPanelControllerUI* p = page->Get()) {
            p->GetObject().SetActive(show);
        }
    }
}

} // namespace hearts
