#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace hearts {

// One item button of a customization page: the item's preview, a mark shown while it is the current
// item, and a click that reports the item's id.
class ModificationItemUI : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Object> activeIndicator; // may be absent

    engine::Event<int> clickedEvent;

    int ID() const { return id; }
    void SetID(int value) { id = value; }
    // The preview, keeping its aspect ratio.
    void SetPreview(engine::SpritePtr sprite);
    virtual void Activate(bool active);
    bool IsActive() const { return active_; }

    void OnPointerClick(const engine::PointerEvent& e) override;

private:
    int id = 0;
    bool active_ = false;
};

} // namespace hearts
