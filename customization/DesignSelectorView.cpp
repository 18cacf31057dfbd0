/*
 * Reports a design when the user switches to it, and stays silent for repeated clicks. Init joins
 * the toggles to the group and binds their clicks; OnToggleClicked compares each click with
 * prevActiveToggle, the toggle last seen on. Changes made through ActivateToggle refresh that
 * memory too, so the next click is judged against the right toggle.
 */
#include "customization/DesignSelectorView.h"

#include "engine/Object.h"

#include <algorithm>

namespace hearts {

void DesignSelectorView::Init() {
    for (const auto& ref : designToggles) {
        DesignItemToggle* toggle = ref.Get();
        if (!toggle) {
            continue;
        }
        toggle->SetGroup(toggleGroup.Get());
        // Removing this owner first lets Init run again without a click being reported twice.
        toggle->OnClicked.RemoveOwner(this);
        toggle->OnClicked.Add(this, [this](DesignItemToggle* t, bool on) { OnToggleClicked(t, on); });
    }
    UpdatePrevActiveToggle();
}

void DesignSelectorView::OnDestroy() {
    for (const auto& ref : designToggles) {
        if (DesignItemToggle* toggle = ref.Get()) {
            toggle->OnClicked.RemoveOwner(this);
        }
    }
}

int DesignSelectorView::GetTogglesCount() const {
    // Counts only refs that still resolve, so the result can be smaller than the vector.
    return static_cast<int>(std::count_if(designToggles.begin(), designToggles.end(),
                                          [](const auto& ref) { return ref.Get() != nullptr; }));
}

DesignItemToggle* DesignSelectorView::GetToggleByGameDesign(GameDesign design) const {
    for (const auto& ref : designToggles) {
        if (DesignItemToggle* toggle = ref.Get(); toggle && toggle->gameDesign == design) {
            return toggle;
        }
    }
    return nullptr;
}

void DesignSelectorView::ActivateToggle(GameDesign design) {
    if (DesignItemToggle* toggle = GetToggleByGameDesign(design)) {
        toggle->SetIsOn(true);
    }
    UpdatePrevActiveToggle();
}

void DesignSelectorView::RemoveToggle(GameDesign design) {
    DesignItemToggle* toggle = GetToggleByGameDesign(design);
    if (!toggle) {
        return;
    }
    // The pointer was resolved before the erase and stays usable after it, as the vector holds
    // refs and not the toggles themselves.
    std::erase_if(designToggles, [toggle](const auto& ref) { return ref.Get() == toggle; });
    toggle->OnClicked.RemoveOwner(this);
    toggle->GetObject().SetActive(false);
}

void DesignSelectorView::UpdatePrevActiveToggle() {
    // Cleared first, so it stays null when no toggle is on or there is no group.
    prevActiveToggle = nullptr;
    if (DesignToggleGroup* group = toggleGroup.Get()) {
        for (engine::Toggle* t : group->GetToggles()) {
            if (t->IsOn()) {
                // The cast is unchecked: the group must contain nothing but DesignItemToggle
                // objects.
                prevActiveToggle = static_cast<DesignItemToggle*>(t);
                return;
            }
        }
    }
}

void DesignSelectorView::OnToggleClicked(DesignItemToggle* toggle, bool state) {
    (void)state; // the toggle's own state after the click decides
    if (!toggle) {
        return;
    }
    // With A remembered, a click that turns B on passes, while another click on A does not. With
    // nothing remembered, any click passes.
    if (!prevActiveToggle || (toggle != prevActiveToggle.Get() && toggle->IsOn())) {
        // Updated before the event, so a listener that calls back into this view finds the new
        // toggle remembered.
        UpdatePrevActiveToggle();
        OnChangedDesign(toggle->gameDesign);
    }
}

void DesignSelectorView::OnChangedDesign(GameDesign design) {
    designSelectedEvent.Invoke(design);
}

} // namespace hearts
