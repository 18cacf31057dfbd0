#pragma once
// The start-up scene "Splash": a plain title screen while the outside-service clients start (the
// three service components, kept for the whole process), and the game type selector picks the
// screen design and loads its scene in the background.

#include <filesystem>

namespace engine {
class SceneManager;
class World;
} // namespace engine

namespace hearts {

struct SplashSceneOptions {
    std::filesystem::path assetDir; // the generated pictures
    float conversionWaitTimer = 3;  // seconds a first launch waits for attribution data
};

void BuildSplashScene(engine::World& world, const SplashSceneOptions& options);
void RegisterSplashScene(engine::SceneManager& scenes, const SplashSceneOptions& options);

} // namespace hearts
