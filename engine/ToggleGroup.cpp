/*
 * Keeps a group of toggles mutually exclusive over a list of references that read as null once
 * their toggle is destroyed. Queries skip those dead entries, and joining or leaving prunes them.
 * Exclusivity is applied by NotifyToggleOn, which EnsureValidState reuses to repair a group that
 * has several members on.
 */
#include "engine/ToggleGroup.h"

#include "engine/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_) {
        if (Toggle* t = r.Get()) {
            out.push_back(t);
        }
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) {
            out.push_back(t);
        }
    }
    return out;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (const Ref<Toggle>& r : toggles_) {
        if (Toggle* t = r.Get(); t && t->IsOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Toggles() returns a separate list, so a listener that joins or leaves the group does not
    // disturb this iteration.
    for (Toggle* t : Toggles()) {
        if (t != &toggle && t->IsOn()) {
            // Bypasses the last-one-on rule: `toggle` is on now.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) {
                t->onValueChanged.Invoke(false);
            }
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        t->Set(false, notify);
    }
    allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> all = Toggles();
    if (all.empty()) {
        return;
    }
    // With several on, the earliest registered wins: for A off, B on, C on, only B stays on.
    if (Toggle* first = FirstActiveToggle()) {
        NotifyToggleOn(*first);
    } else if (!allowSwitchOff) {
        all.front()->SetIsOn(true);
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    // Dead entries go first; a toggle registered twice keeps its single, original place.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        toggles_.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; });
}

} // namespace engine
