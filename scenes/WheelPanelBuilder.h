#pragma once
// The prize wheel panel of the Mint game screen: the wheel under its pointer, the announced prize,
// Spin and Close. Hidden until opened (see MintStartupFeatures).

#include "scenes/MintUiBuilder.h"

#include <filesystem>

namespace hearts {

class FortuneWheel;

struct WheelPanel {
    engine::Object* panel = nullptr;
    FortuneWheel* wheel = nullptr;
};

WheelPanel BuildWheelPanel(mint::MintUiBuilder& b, engine::Object* root,
                           const std::filesystem::path& assetDir);

} // namespace hearts
