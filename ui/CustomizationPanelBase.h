#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace hearts {

// What the UI manager needs of the customization panel (which lives in a layer above it): build its
// pages once, on the UI manager's first frame, and open and close at once (no fade).
class CustomizationPanelBase : public engine::Component {
public:
    virtual void InitModifications() = 0;
    void Show() { GetObject().SetActive(true); }
    void Hide() { GetObject().SetActive(false); }
};

} // namespace hearts
