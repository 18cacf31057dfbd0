#pragma once
// The start panel of a game scene (what the game is, and OK), in a phone and a tablet layout, with
// the component that shows it when the game manager asks. Built over every other panel, inside the
// safe area, with a dimmed backdrop that takes every tap while it is up.

#include "scenes/StartPanelLook.h"

#include <string>

namespace engine {
class Button;
class Object;
class World;
} // namespace engine

namespace hearts {

class DummyPanelController;

struct StartPanel {
    DummyPanelController* controller = nullptr;
    engine::Button* phoneOk = nullptr;
    engine::Button* tabletOk = nullptr;
};

// `root` is a full-canvas object drawn over the game screen.
StartPanel BuildStartPanel(engine::World& world, engine::Object* root, const StartPanelLook& look);

} // namespace hearts

namespace hearts {

class GameManager;
class UIManager;

struct GameStart {
    GameManager* gameManager = nullptr;
    StartPanel startPanel;
};

// The start-up side of a game scene: the game manager (on `services`, the scene's services object),
// the start panel over everything drawn so far on `canvas`, and the component that shows it. A design
// the player confirms in `uiManager`'s settings (may be null), and Quit on its quit panel, go to the
// game manager.
GameStart BuildGameStart(engine::World& world, engine::Object* canvas, engine::Object* services,
                         const StartPanelLook& look, UIManager* uiManager);

} // namespace hearts
