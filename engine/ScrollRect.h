#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging and by the mouse wheel.
//
// The normalised position is a pair of fractions that are 0 at the left / bottom end of the content
// and 1 at the right / top end (so a list that starts at its top reads 1 vertically). Along an axis
// where the content is no larger than the viewport there is nothing to scroll and the content stays
// where it was placed. Movement is clamped: the content never leaves a gap in the viewport.
// onValueChanged carries the normalised position whenever it changes: on a drag or a wheel step, when
// it is set, and when the content's size changes (checked once a frame, after the layouts).
//
// The viewport (the scroll view's own object when none is set) clips the content when drawn, and
// clicks on content outside it do not land. The content is expected to be laid out against the
// viewport without rotation.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace engine {

class Object;

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    Ref<Object> content;
    Ref<Object> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 60; // canvas units per wheel step
    Event<Vec2> onValueChanged;

    Object* Viewport() const;
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // Content and viewport rectangles in the viewport's own space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // Moves the content by `delta` (viewport units), clamped; raises onValueChanged on a change.
    void ScrollBy(Vec2 delta);

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

    // Idle while the position is the one onValueChanged last carried.
    FrameWake NextFrameWake() const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void SetAxis(int axis, float value);
    void MoveContent(Vec2 viewportDelta);
    void NotifyIfChanged();
    bool Moved() const;

    Vec2 lastValue_;
    bool dragging_ = false;
};

} // namespace engine
