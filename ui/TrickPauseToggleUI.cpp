/*
 * Sets the toggle from the stored setting without notifying, then listens for changes and stores
 * them until disabled; without a toggle it does nothing.
 */
#include "ui/TrickPauseToggleUI.h"

#include "core/HeartsSettings.h"

namespace hearts {

void TrickPauseToggleUI::OnEnable() {
    engine::Toggle* t = toggle.Get();
    if (!t) {
        return;
    }
    t->SetIsOnWithoutNotify(HeartsSettings::LongTrickPause());
    listeners_.Add(
        t->onValueChanged, [](bool on) { HeartsSettings::SetLongTrickPause(on); }, t);
}

void TrickPauseToggleUI::OnDisable() {
    listeners_.RemoveAll();
}

} // namespace hearts
