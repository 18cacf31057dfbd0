/*
 * Raises OnClicked after the base press, so listeners see the resulting state.
 */
#include "customization/DesignItemToggle.h"

namespace hearts {

void DesignItemToggle::Press() {
    if (!IsInteractable()) {
        return;
    }
    engine::Toggle::Press();
    OnClicked.Invoke(this, IsOn());
}

} // namespace hearts
