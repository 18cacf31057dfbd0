#pragma once
// The rate prompt of the Mint game screen: a modal window with five stars, Not now and Rate, and the
// RateController that drives it (on an object of its own that stays live while the window is hidden).

#include "scenes/MintUiBuilder.h"

#include <string>

namespace hearts {

class RateController;

struct RatePanel {
    RateController* controller = nullptr;
    engine::Button* notNow = nullptr; // what a player who does not want to rate presses
};

struct RatePanelSettings {
    std::string storePageLink;
    std::string emailHeader = "Hearts: my rating";
    int notNowHoursDelay = 72;
};

RatePanel BuildRatePanel(mint::MintUiBuilder& b, engine::Object* root, const RatePanelSettings& settings);

} // namespace hearts
