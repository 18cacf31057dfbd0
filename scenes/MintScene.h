#pragma once
// The game scene "Mint": the table (felt, deck with its 52 cards, the four seats with their hands,
// play points, discard piles, names, scores and mark badges), the match controller, and the panels.
//
// Everything here is scene data: the places and sizes of each layout, the art, and the references
// between components, set as the editor would set them. The builder runs inside the scene's build
// scope, so every component is awoken only after all fields are set.

#include "scenes/MintPanels.h"
#include "scenes/PanelLook.h"
#include "scenes/StartPanelLook.h"
#include "scenes/TableBuilder.h"

#include <filesystem>

namespace engine {
class SceneManager;
class World;
} // namespace engine

namespace hearts {

struct MintSceneOptions {
    std::filesystem::path assetDir; // the generated pictures and sounds
    bool autoplay = false;          // South is played by the AutoplayDriver
    float autoplayReadingPause = 0; // seconds the autoplay lets a panel be read before pressing on
    bool autoplayWithHint = false;  // ... which plays what the Hint control lights
};

// Where the Mint design puts the table's seats and cards on phones and on tablets.
TableLayout MintTableLayout(MintLayout layout);

// What sets one screen design apart from another: where its table puts things and how the table and
// the panels are drawn. The match, the panels' parts and the services are the same in every design.
struct SceneDesign {
    TableLayout (*tableLayout)(MintLayout) = MintTableLayout;
    TablePaint tablePaint;                // the seat labels' and play spots' colours
    PanelLook panels = PanelLook::Mint(); // also names the picture sheet of the table and the panels
    StartPanelLook startPanel;            // its picture sheet is the panels'
};

// Builds a game scene of `design` into `world` (call from a scene builder).
void BuildGameScene(engine::World& world, const MintSceneOptions& options, const SceneDesign& design);

// Builds the scene into `world` (call from a scene builder). The layout follows the screen: portrait
// screens get the phone table, landscape ones the tablet table.
void BuildMintScene(engine::World& world, const MintSceneOptions& options);

// Registers "Mint" with these options.
void RegisterMintScene(engine::SceneManager& scenes, const MintSceneOptions& options);

} // namespace hearts
