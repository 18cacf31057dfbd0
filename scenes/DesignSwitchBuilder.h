#pragma once
// The Mint look of the screen-design switch: the settings row with one switch per design ("Mint" and
// "Old") and the window that asks before the other design's scene is loaded.

#include "customization/ChangeDesignWindow.h"
#include "customization/DesignSelectorView.h"
#include "scenes/MintUiBuilder.h"

namespace hearts {

// A row `height` design units high at `top` in the settings window: its caption and the two switches.
// Hiding the selector's object hides the whole row.
DesignSelectorView* BuildDesignSelectorRow(mint::MintUiBuilder& b, engine::Object* window, float top,
                                           float height);

// The confirmation (inactive), a modal fading window over `root`: Cancel and Change.
ChangeDesignWindow* BuildChangeDesignWindow(mint::MintUiBuilder& b, engine::Object* root);

} // namespace hearts
