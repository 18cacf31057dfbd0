#pragma once
// Keeps at most one of its toggles on; with allowSwitchOff false, also at least one once any has
// been on (and on its first frame, if none is on, it turns the first member on).
// Members join with Toggle::SetGroup; destroyed members drop out by themselves.

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The members that are on (at most one), and the first of them or null.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* FirstActiveToggle() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every member but `toggle` off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    // Repairs the rule after members were set up (called on the group's first frame).
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
