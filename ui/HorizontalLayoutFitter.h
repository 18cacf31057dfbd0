#pragma once

#include "engine/Component.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace hearts {

// Spreads the items of a horizontal row over the container's width once there are more than
// `itemsCountWithDefaultSpacing` of them (they overlap when they are wider than the container), and
// goes back to the default spacing when there are fewer; each change of spacing runs over `lerpTime`
// seconds.
class HorizontalLayoutFitter : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::HorizontalLayoutGroup> layout;
    engine::Ref<engine::Object> container;
    float defaultSpacing = 20;
    float itemsCountWithDefaultSpacing = 4;
    float lerpTime = 5;

    float TargetSpacing() const { return targetSpacing; }
    // Frame by frame while the spacing moves; idle once it is there and the row keeps its items.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    float currentLerpTime = 0;
    float containerSize = 0;
    int lastChildsCount = 0;
    float targetSpacing = 0;
    float startSpacing = 0;
    bool isFinishedTargetSpacing = false;
};

} // namespace hearts
