#pragma once
// The start-up layer's parts of the Mint game screen: the services that outlive the scene (retention
// days, reminder notifications with their texts, support mail), the rate prompt, the notice and the
// screenshot of a share, and the prize wheel. Call after BuildMintPanels, inside the scene's build.

#include "scenes/MintPanels.h"
#include "scenes/WheelPanelBuilder.h"

#include <filesystem>

namespace engine {
class Button;
}

namespace hearts {

class RateController;

struct MintStartupFeatures {
    RateController* rate = nullptr;
    engine::Button* rateNotNow = nullptr;
    engine::Object* quitPanel = nullptr;
    WheelPanel wheel;
    MintPanelsInput input; // what the panels were built from (for the start panel's part)
    float scale = 1;
};

MintStartupFeatures BuildMintStartupFeatures(engine::World& world, const MintPanelsInput& input,
                                             const MintPanels& panels, const std::filesystem::path& assetDir);

struct StartPanel;

// The start panel's part: a Prize wheel button and the other-games strip in each of its layouts
// (each window grows to make room above its OK), the wheel drawn over the start panel, the quit
// panel over both, and the second launch's rate request passed to the rate prompt.
void ConnectStartPanel(engine::World& world, const MintStartupFeatures& features, const StartPanel& start);

// The settings' Contact us: the support mail with the subject "Contact Us".
void ContactSupport();

// Makes the services that live across scenes when they do not exist yet.
void EnsureStartupServices(engine::World& world);

} // namespace hearts
