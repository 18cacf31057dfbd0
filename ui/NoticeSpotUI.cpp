/*
 * Centres its object vertically in the gap between two others. A target height is worked out in
 * world units from the rectangles' corners, and its distance from the object's own middle is
 * converted to the parent's units and added to the anchored position. Because only a difference is
 * added, anchors and pivot need no special handling.
 */
#include "ui/NoticeSpotUI.h"

#include "engine/Transform.h"

#include <algorithm>

namespace hearts {

namespace {

// The lowest and highest world y of an object's rectangle.
void VerticalExtent(const engine::Object& o, float& bottom, float& top) {
    engine::Vec3 c[4];
    o.GetTransform().GetWorldCorners(c);
    bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
}

} // namespace

void NoticeSpotUI::Place() {
    const engine::Object* upper = above.Get();
    const engine::Object* lower = below.Get();
    const engine::Object* parent = GetObject().Parent();
    if (!upper || !lower || !parent) {
        return;
    }
    float upperBottom = 0, upperTop = 0, lowerBottom = 0, lowerTop = 0;
    VerticalExtent(*upper, upperBottom, upperTop);
    VerticalExtent(*lower, lowerBottom, lowerTop);
    engine::Transform& t = GetObject().GetTransform();
    float ownBottom = 0, ownTop = 0;
    VerticalExtent(GetObject(), ownBottom, ownTop);
    // World units to the parent's units (the canvas scale), along y.
    const engine::Mat4 toParent = parent->GetTransform().WorldToLocal();
    // With the upper edge at 700 and the lower at 500, the gap is 200 high and its middle is 600.
    // A notice 240 high does not fit and goes to `otherwise`, if that is set.
    float middle = (upperBottom + lowerTop) / 2;
    if (const engine::Object* centre = otherwise.Get();
        centre && upperBottom - lowerTop < ownTop - ownBottom) {
        float centreBottom = 0, centreTop = 0;
        VerticalExtent(*centre, centreBottom, centreTop);
        middle = (centreBottom + centreTop) / 2;
    }
    const float shift = toParent.TransformPoint({0, middle, 0}).y -
                        toParent.TransformPoint({0, (ownBottom + ownTop) / 2, 0}).y;
    const engine::Vec2 at = t.AnchoredPosition();
    t.SetAnchoredPosition({at.x, at.y + shift});
}

} // namespace hearts
