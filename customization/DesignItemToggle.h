#pragma once
// One screen design's switch in the settings: a toggle that also reports each user click (with its
// state after the click) through OnClicked. Turning it on from code raises no OnClicked.

#include "engine/Event.h"
#include "engine/Toggle.h"
#include "persistence/GlobalSettingsManager.h"

namespace hearts {

class DesignItemToggle : public engine::Toggle {
public:
    // Scene-set.
    hearts::GameDesign gameDesign = hearts::GameDesign::Mint;

    // (this toggle, is it on after the click)
    engine::Event<DesignItemToggle*, bool> OnClicked;

    hearts::GameDesign GameDesign() const { return gameDesign; }

    // A click (or Enter): the toggle handles it as usual, then OnClicked is raised.
    void Press() override;
};

} // namespace hearts
