#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>

namespace engine {

// The root of a user interface: its rectangle covers the screen, measured in canvas units. With a
// reference resolution the scale factor makes the canvas that many units wide (match 0) or high
// (match 1), or a blend of the two in between, whatever the screen's pixels.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    Canvas() { ++generation_; }
    ~Canvas() override { ++generation_; }
    // Changes whenever a canvas is made or freed, anywhere: a list of canvases can be kept while it
    // stays the same (the ones destroyed meanwhile read as not alive).
    static std::uint64_t Generation() { return generation_; }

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
    // What the fit is worked out from; the last answer is kept while they stay the same (the canvas
    // fits itself every frame, and the screen seldom changes).
    struct FitInputs {
        int width = 0;
        int height = 0;
        Vec2 referenceResolution;
        float matchWidthOrHeight = 0;
        bool operator==(const FitInputs&) const = default;
    };
    Fitted ForScreen() const;

    float scaleFactor_ = 1;
    mutable FitInputs fittedFor_;
    mutable Fitted fitted_{1, {0, 0}};
    mutable bool fittedOnce_ = false;
    static inline std::uint64_t generation_ = 0;
};

} // namespace engine
