#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "persistence/GlobalSettingsManager.h"

namespace hearts {

// What the settings panel needs of its row of screen-design switches (which lives in a layer above
// it): the row reports a design the player picked through designSelectedEvent, and can be set up,
// counted, turned to a design and thinned out.
class DesignSelectorBase : public engine::Component {
public:
    engine::Event<GameDesign> designSelectedEvent;

    // Puts every switch into the row's group and listens to its clicks.
    virtual void Init() = 0;
    virtual int GetTogglesCount() const = 0;
    // Turns the switch of `design` on from code (raises nothing).
    virtual void ActivateToggle(GameDesign design) = 0;
    // Takes the switch of `design` out of the row and hides it.
    virtual void RemoveToggle(GameDesign design) = 0;
};

} // namespace hearts
