#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// The root of a user interface: its rectangle covers the screen, measured in canvas units. With a
// reference resolution the scale factor makes the canvas that many units wide (match 0) or high
// (match 1), or a blend of the two in between, whatever the screen's pixels.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    // Pixels per canvas unit, recomputed from the screen every frame.
    float ScaleFactor() const { return scaleFactor_; }
    // Resizes the canvas rectangle to the current screen (called every frame, and by tests).
    void Fit();
    // Idle while the rectangle fits the screen.
    FrameWake NextFrameWake() const override;

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    struct Fitted {
        float scaleFactor;
        Vec2 size;
    };
    Fitted ForScreen() const;

    float scaleFactor_ = 1;
};

} // namespace engine
