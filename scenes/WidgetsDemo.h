#pragma once
// "widgets": a screen with one of each user-interface widget, to look at and try by hand (a button
// with a press counter, a switch, a group of three choices, a name field, a scroll view of cards laid
// out in a grid, a row of overlapping cards with one turned on the screen and one half turned over,
// and a panel that fades out and in). Labels report what each widget last did, and the back key.

#include <filesystem>

namespace engine {
class SceneManager;
class World;
} // namespace engine

namespace hearts {

// Builds the scene into `world`, with the pictures found in `assetDir` (plain colours where a
// picture is missing).
void BuildWidgetsDemoScene(engine::World& world, const std::filesystem::path& assetDir);

// Registers "widgets" with the build's generated pictures.
void RegisterWidgetsDemoScene(engine::SceneManager& scenes);

} // namespace hearts
