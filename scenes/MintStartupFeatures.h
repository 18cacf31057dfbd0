#pragma once
// The start-up layer's parts of the Mint game screen: the services that outlive the scene (retention
// days, reminder notifications with their texts, support mail), the rate prompt, the notice and the
// screenshot of a share, and the prize wheel. Call after BuildMintPanels, inside the scene's build.

#include "scenes/MintPanels.h"
#include "scenes/WheelPanelBuilder.h"

#include <filesystem>

namespace hearts {

class RateController;

struct MintStartupFeatures {
    RateController* rate = nullptr;
    WheelPanel wheel;
};

MintStartupFeatures BuildMintStartupFeatures(engine::World& world, const MintPanelsInput& input,
                                             const MintPanels& panels, const std::filesystem::path& assetDir);

// The settings' Contact us: the support mail with the subject "Contact Us".
void ContactSupport();

// Makes the services that live across scenes when they do not exist yet.
void EnsureStartupServices(engine::World& world);

} // namespace hearts
