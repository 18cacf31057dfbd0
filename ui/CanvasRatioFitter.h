#pragma once

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace hearts {

// Makes the canvas on its object scale by the screen's width on phones and by its height on tablets,
// on its first frame.
class CanvasRatioFitter : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

protected:
    void Awake() override { canvasScaler = GetComponent<engine::Canvas>(); }
    void Start() override;

private:
    engine::Ref<engine::Canvas> canvasScaler;
};

} // namespace hearts
