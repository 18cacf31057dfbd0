#pragma once
// The game scene "Old": the classic look of a desktop card table. The same match, panels, save file
// and settings as "Mint", on another table arrangement and in another style: South's hand low and
// wide with the trick close above it, the other hands near the edges, plain name plates in the
// corners of each seat, and the panels as framed cards of a score pad.

#include "scenes/MintScene.h"

namespace engine {
class SceneManager;
class World;
} // namespace engine

namespace hearts {

// Where the Old design puts the table's seats and cards on phones and on tablets.
TableLayout OldTableLayout(MintLayout layout);

// The Old design as the game scene builder takes it.
SceneDesign OldDesign();

void BuildOldScene(engine::World& world, const MintSceneOptions& options);

// Registers "Old" with these options.
void RegisterOldScene(engine::SceneManager& scenes, const MintSceneOptions& options);

} // namespace hearts
