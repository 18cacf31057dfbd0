#include "engine/Canvas.h"

#include "engine/Object.h"
#include "engine/Screen.h"

#include <cmath>

namespace engine {

void Canvas::Fit() {
    const Screen& screen = Screen::current();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    // Blend the width and height ratios in log space, so 0.5 treats shrinking and growing alike.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    scaleFactor_ = std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
    Transform& t = GetTransform();
    t.MakeRect();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
    t.SetAnchoredPosition({0, 0});
}

} // namespace engine
