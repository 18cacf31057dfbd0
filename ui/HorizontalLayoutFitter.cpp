/*
 * Watches a container's child count and eases the row's spacing towards a value that suits it.
 * Awake records the container's width and first count; Update compares the count, picks a new
 * target when it differs and interpolates over the following frames.
 */
#include "ui/HorizontalLayoutFitter.h"

#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>

namespace hearts {

void HorizontalLayoutFitter::Awake() {
    engine::Object* box = container.Get();
    if (!box) {
        return;
    }
    containerSize = box->GetTransform().Size().x;
    lastChildsCount = box->ChildCount();
    targetSpacing = startSpacing = defaultSpacing;
}

engine::FrameWake HorizontalLayoutFitter::NextFrameWake() const {
    const engine::Object* box = container.Get();
    const bool settled = !box || !layout || (box->ChildCount() == lastChildsCount && isFinishedTargetSpacing);
    return settled ? engine::FrameWake::Idle() : engine::FrameWake::EveryFrame();
}

void HorizontalLayoutFitter::Update() {
    engine::Object* box = container.Get();
    engine::HorizontalLayoutGroup* row = layout.Get();
    if (!box || !row) {
        return;
    }
    const int n = box->ChildCount();
    if (n != lastChildsCount) {
        // Starting from the spacing the row has now avoids a jump when the count changes in the
        // middle of a move.
        startSpacing = row->spacing;
        if (static_cast<float>(n) > itemsCountWithDefaultSpacing) {
            float sum = 0;
            for (const engine::Object* child : box->Children()) {
                sum += child->GetTransform().Size().x;
            }
            // n items leave n - 1 gaps. For a width of 500 and five items of 120 this is (500 -
            // 600) / 4 = -25, so neighbours overlap by 25.
            targetSpacing = (containerSize - sum) / static_cast<float>(n - 1);
        } else {
            targetSpacing = defaultSpacing;
        }
        lastChildsCount = n;
        currentLerpTime = 0;
        isFinishedTargetSpacing = false;
    } else if (isFinishedTargetSpacing) {
        return;
    }
    currentLerpTime += static_cast<float>(GetWorld().GetClock().DeltaTime());
    if (currentLerpTime > lerpTime) {
        currentLerpTime = lerpTime;
        isFinishedTargetSpacing = true;
    }
    // A lerpTime of zero or less gives t = 1, which reaches the target at once and avoids the
    // division.
    const float t = lerpTime > 0 ? std::clamp(currentLerpTime / lerpTime, 0.0f, 1.0f) : 1.0f;
    row->spacing = startSpacing + (targetSpacing - startSpacing) * t;
}

} // namespace hearts
