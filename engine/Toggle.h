#pragma once
// An on/off switch. A click (or Enter while focused) flips it when it is interactable.
//
// In a ToggleGroup at most one member is on: turning one on turns the others off, and unless the
// group allows switching off, the member that is on cannot be turned off (clicking it again does
// nothing). onValueChanged carries the new state on every change, except through
// SetIsOnWithoutNotify (for writing stored values into the controls without raising handlers).
// The checkmark graphic's object is shown exactly while the toggle is on.

#include "engine/Event.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic; // the checkmark (optional)
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins `group` (leaving the previous one); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void Press() override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override { ShowGraphic(); }
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace engine
