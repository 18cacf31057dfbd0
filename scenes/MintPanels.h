#pragma once
// The panels of the game scene "Mint": every object of the game screen's user interface that is not
// the table itself (pass panel, notices, hand-end, scores, win/lose, settings with its rules,
// statistics and names pages, rename, quit), the bar of table buttons (settings, scores, restart) and
// the UIManager that drives them.
//
// Call it from the scene builder, inside the scene's build scope, after the table objects exist (the
// panels are appended as the last children of the canvas, so they draw over the table). Every field
// the panels need is set here; the references in `MintPanelsInput` must be objects of the same scene.
//
// Layout: everything a panel shows sits inside the screen's safe area. The table buttons are round icon
// buttons of `MintPanels::hudHeight` canvas units (margins included) at the top of the safe area:
// settings in the top-left corner and scores in the top-right one; the restart control under the
// settings button on phones, beside it on tablets, and the "Hint" control likewise on the right; "Undo"
// beside the hint on tablets and, on phones, at the lower right just above South's hand. The middle
// of the top strip stays free for North's hand. The pass panel sits in a band above South's hand
// (`passBandBottom`..`passBandTop`, fractions of the safe area's height from its bottom edge) and lets taps
// through to the cards and the play area everywhere except on its pass button. The notices sit above the
// trick, between North's label and North's play point, and take no taps. The other panels are modal: a dimmed
// backdrop over the whole canvas takes every tap while they are up.
//
// Phone (portrait): sizes are for a canvas 1080 units wide (reference 1080 x 1920, match width); on
// another reference they scale with its width. Tablet (landscape): sizes are for a canvas 1920 units
// high (match height); on another reference they scale with its height.

#include <array>

namespace engine {
class Object;
class SpriteAtlas;
class World;
} // namespace engine

namespace hearts {

class HintControllerUI;
class Hearts;
class Human;
class Player;
class UIManager;
struct PanelLook;
class UndoControllerUI;

enum class MintLayout { Phone, Tablet };

struct MintPanelsInput {
    engine::Object* canvas = nullptr; // the scene's canvas object (carries engine::Canvas)
    MintLayout layout = MintLayout::Phone;
    const engine::SpriteAtlas* uiAtlas = nullptr; // ui.png / ui.json: panel, button, toggles, icons, badges
    const engine::SpriteAtlas* cardsAtlas = nullptr; // cards.png / cards.json (optional)
    std::array<Player*, 4> players{};                // South, West, North, East
    Hearts* hearts = nullptr;                        // the match controller (restart control, names)
    Human* human = nullptr;                          // South
    const PanelLook* look = nullptr;                 // the design's panel look (none: Mint's)
};

struct MintPanels {
    UIManager* uiManager = nullptr;
    engine::Object* root = nullptr; // the root of every panel: a full-canvas child of the canvas
    engine::Object* hud = nullptr;  // the table buttons' strip (inside the safe area)
    float hudHeight = 0;            // height of one row of table buttons, margins included (canvas units)
    float scale = 1;                // canvas units per design unit
    // The pass panel's band, as fractions of the safe area's height from its bottom edge.
    float passBandBottom = 0;
    float passBandTop = 0;
    HintControllerUI* hint = nullptr; // the "Hint" control (with a human in the scene)
    UndoControllerUI* undo = nullptr; // the "Undo" control
};

MintPanels BuildMintPanels(engine::World& world, const MintPanelsInput& input);

} // namespace hearts
