#pragma once
// The row of screen-design switches in the settings panel. A click that turns on another design's
// toggle than the one accepted last raises designSelectedEvent with that design; a click on the
// toggle that is already on raises nothing. Turning toggles on from code (ActivateToggle) raises
// nothing either.

#include "customization/DesignItemToggle.h"
#include "customization/DesignToggleGroup.h"
#include "engine/Ref.h"
#include "ui/DesignSelectorBase.h"

#include <vector>

namespace hearts {

class DesignSelectorView : public DesignSelectorBase {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<DesignToggleGroup> toggleGroup;
    std::vector<engine::Ref<DesignItemToggle>> designToggles;

    // designSelectedEvent (of the base) carries the design of an accepted click.

    // Puts every toggle into the group and listens to its clicks.
    void Init() override;
    int GetTogglesCount() const override;
    // Turns the toggle of `design` on (the group turns the others off), when there is one.
    void ActivateToggle(GameDesign design) override;
    // Takes the toggle of `design` out of the row and hides it.
    void RemoveToggle(GameDesign design) override;

protected:
    void OnDestroy() override;

private:
    DesignItemToggle* GetToggleByGameDesign(GameDesign design) const;
    void OnToggleClicked(DesignItemToggle* toggle, bool state);
    void OnChangedDesign(GameDesign design);
    void UpdatePrevActiveToggle();

    engine::Ref<DesignItemToggle> prevActiveToggle;
};

} // namespace hearts
