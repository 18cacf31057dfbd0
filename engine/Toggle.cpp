/*
 * Keeps a switch's state, its checkmark and its group in step. Clicks, presses and both setters
 * end in Set, which may refuse the change and otherwise updates the state, the checkmark, the
 * group and the listeners, in that order.
 */
#include "engine/Toggle.h"

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    if (!on && isOn_ && group && !group->allowSwitchOff) {
        // Switching off the one member that is on would leave the group empty.
        bool another = false;
        // When the group lists no other active toggle, the request is dropped without an event,
        // also when it came through SetIsOnWithoutNotify.
        for (Toggle* t : group->ActiveToggles()) {
            another = another || t != this;
        }
        if (!another) {
            return;
        }
    }
    if (on == isOn_) {
        return;
    }
    // The state changes before the group and the listeners hear of it, so both read the new value
    // from IsOn().
    isOn_ = on;
    ShowGraphic();
    if (on && group) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(on);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) {
        old->Unregister(*this);
    }
    group_ = group;
    if (group) {
        group->Register(*this);
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::Press() {
    // Only presses and clicks respect this test; SetIsOn also flips a toggle that is not
    // interactable.
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnPointerClick(const PointerEvent& e) {
    if (e.button == 0) {
        Press();
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) {
        g->Unregister(*this);
    }
}

void Toggle::ShowGraphic() {
    Graphic* g = graphic.Get();
    if (!g) {
        return;
    }
    // Never hide the toggle itself through its own checkmark.
    for (const Object* o = &GetObject(); o; o = o->Parent()) {
        if (o == &g->GetObject()) {
            return;
        }
    }
    if (g->GetObject().ActiveSelf() != isOn_) {
        g->GetObject().SetActive(isOn_);
    }
}

} // namespace engine
