#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "engine/Task.h"

namespace hearts {

// Shows a more-below marker on a vertical scroll view until its end is reached. On its first frame it
// waits for the end of the frame (so layouts have run): when the content fits, the marker is hidden and
// nothing more happens; otherwise the marker follows the scroll position.
class ScrollIndicatorsHandler : public engine::Component {
public:
    engine::Ref<engine::Object> downIndicator; // scene-set

    // The vertical normalised position has reached the bottom.
    bool IsEndOfScroll() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task CheckSize();
    void UpdateIndicator();

    engine::Ref<engine::ScrollRect> scroll;
    engine::TaskHandle sizeCheck;
    engine::Event<engine::Vec2>::Id listener = 0;
};

} // namespace hearts
