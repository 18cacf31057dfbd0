/*
 * Fits the canvas to the screen: ForScreen works out scale and size and caches them, Fit writes
 * them to the transform, and NextFrameWake compares the transform with what Fit would write.
 */
#include "engine/Canvas.h"

#include "engine/Object.h"
#include "engine/Screen.h"

#include <cmath>

namespace engine {

Canvas::Fitted Canvas::ForScreen() const {
    const Screen& screen = Screen::current();
    const FitInputs inputs{screen.width(), screen.height(), referenceResolution, matchWidthOrHeight};
    if (fittedOnce_ && inputs == fittedFor_) {
        return fitted_;
    }
    fittedOnce_ = true;
    fittedFor_ = inputs;
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    // Blend the width and height ratios in log space, so 0.5 treats shrinking and growing alike.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    // On a 2160x960 screen with a 1080x1920 reference the logs are 1 and -1; a match of 0.5 blends
    // them to 0, a scale of 1, where averaging the ratios 2 and 0.5 would give 1.25.
    const float scale = std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
    fitted_ = {scale, {w / scale, h / scale}};
    return fitted_;
}

void Canvas::Fit() {
    const Fitted fitted = ForScreen();
    scaleFactor_ = fitted.scaleFactor;
    Transform& t = GetTransform();
    t.MakeRect();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta(fitted.size);
    t.SetAnchoredPosition({0, 0});
}

// Must test each value Fit sets: one left out here could be changed without waking a frame to
// restore it.
FrameWake Canvas::NextFrameWake() const {
    const Fitted fitted = ForScreen();
    const Transform& t = GetTransform();
    const Vec2 centre{0.5f, 0.5f};
    const bool fits = fitted.scaleFactor == scaleFactor_ && t.IsRect() && t.AnchorMin() == centre &&
                      t.AnchorMax() == centre && t.Pivot() == centre && t.SizeDelta() == fitted.size &&
                      t.AnchoredPosition() == Vec2{0, 0};
    return fits ? FrameWake::Idle() : FrameWake::EveryFrame();
}

} // namespace engine
