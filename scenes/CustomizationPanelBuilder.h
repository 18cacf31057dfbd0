#pragma once
// The designs of the game scene: the authored lists of table skins, card fronts and card backs (the
// ModificationsManager and its three collections), the customization panel with its main page and
// three pages of item buttons, and the designs row of the settings window (the current previews and
// the button that opens the customization panel).

#include "scenes/MintUiBuilder.h"

namespace hearts {

class CustomizationPanelControllerUI;
class ModificationsManager;
class UIManager;

// Makes the object holding the design collections. Call it before anything that reads the designs
// (the deck, the table) is made, so the collections are set up first.
ModificationsManager* BuildDesignCollections(engine::World& world);

// Puts the table skins on the table built by the table builder: its felt ("Table", stretched over the
// screen) is the phone layout, and a turned copy beside it, on a rectangle tall enough to cover the
// widest tablet screen, the tablet layout (the pictures are drawn for a portrait table).
void AddTableDesigns(engine::World& world, engine::Object* canvasObject);

// The customization panel (inactive), a modal window over `root`.
CustomizationPanelControllerUI* BuildCustomizationPanel(mint::MintUiBuilder& b, engine::Object* root,
                                                        UIManager* manager);

// A row `height` design units high at `top` in the settings window: the three current previews and
// the button that opens the customization panel.
void BuildSettingsDesignsRow(mint::MintUiBuilder& b, engine::Object* window, float top, float height,
                             UIManager* manager);

} // namespace hearts
