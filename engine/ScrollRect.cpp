/*
 * Slides a content rectangle inside a viewport and reports where it stands as fractions. Drags,
 * wheel steps and direct positioning all become an offset in viewport units, which MoveContent
 * applies to the content's anchored position. Bounds are measured from the transforms on each
 * call, so layout changes show up without any notice. lastValue_ is the baseline against which
 * NotifyIfChanged decides whether to raise the event.
 */
#include "engine/ScrollRect.h"

#include "engine/Object.h"

#include <algorithm>
#include <cmath>

namespace engine {

Object* ScrollRect::Viewport() const {
    Object* v = viewport.Get();
    return v ? v : &GetObject();
}

Rect ScrollRect::ViewBounds() const {
    return Viewport()->GetTransform().GetRect();
}

// Boxes the four content corners after taking them through world space into the viewport's space,
// so a scale difference between the two is accounted for. Without content it returns the view
// itself, which leaves nothing to scroll.
Rect ScrollRect::ContentBounds() const {
    const Object* c = content.Get();
    if (!c) {
        return ViewBounds();
    }
    Vec3 corners[4];
    c->GetTransform().GetWorldCorners(corners);
    const Mat4 toView = Viewport()->GetTransform().WorldToLocal();
    Vec3 p = toView.TransformPoint(corners[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int i = 1; i < 4; ++i) {
        p = toView.TransformPoint(corners[i]);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

Vec2 ScrollRect::NormalizedPosition() const {
    const Rect view = ViewBounds(), box = ContentBounds();
    float out[2];
    for (int axis = 0; axis < 2; ++axis) {
        // `hidden` is the content length that does not fit. With a view from 0 to 100 and content
        // from -150 to 150, hidden is 200, offset is 150 and the position is 0.75.
        const float hidden = Axis(box.Size(), axis) - Axis(view.Size(), axis);
        const float offset = Axis(view.Min(), axis) - Axis(box.Min(), axis);
        // With nothing hidden the division is meaningless, so the answer is an end: 1 when the
        // content's low edge lies below the view's, else 0.
        if (hidden <= 1e-4f) {
            out[axis] = offset > 1e-4f ? 1.0f : 0.0f;
        } else {
            out[axis] = offset / hidden;
        }
    }
    return {out[0], out[1]};
}

void ScrollRect::SetAxis(int axis, float value) {
    const Rect view = ViewBounds(), box = ContentBounds();
    const float hidden = Axis(box.Size(), axis) - Axis(view.Size(), axis);
    if (hidden <= 0) {
        return;
    }
    // The inverse of NormalizedPosition: in a view starting at 0 with 200 hidden, 0.75 puts the
    // content's low edge at -150.
    const float wantMin = Axis(view.Min(), axis) - Clamp01(value) * hidden;
    const float delta = wantMin - Axis(box.Min(), axis);
    MoveContent(axis == 0 ? Vec2{delta, 0} : Vec2{0, delta});
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    // Taking the baseline now means the event fires here only if this call moves the content, and
    // once for both axes together.
    lastValue_ = NormalizedPosition();
    SetAxis(0, position.x);
    SetAxis(1, position.y);
    NotifyIfChanged();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    lastValue_ = NormalizedPosition();
    SetAxis(0, x);
    NotifyIfChanged();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    lastValue_ = NormalizedPosition();
    SetAxis(1, y);
    NotifyIfChanged();
}

// The anchored position is changed in the parent's units, hence the detour through world space;
// content without a parent takes the world offset directly.
void ScrollRect::MoveContent(Vec2 viewDelta) {
    Object* c = content.Get();
    if (!c || (viewDelta.x == 0 && viewDelta.y == 0)) {
        return;
    }
    // Viewport units -> world -> the content's parent units.
    Vec3 world = Viewport()->GetTransform().LocalToWorld().TransformVector(Vec3(viewDelta));
    Transform& t = c->GetTransform();
    Vec3 local = t.Parent() ? t.Parent()->WorldToLocal().TransformVector(world) : world;
    t.SetAnchoredPosition(t.AnchoredPosition() + local.xy());
}

void ScrollRect::ScrollBy(Vec2 delta) {
    lastValue_ = NormalizedPosition();
    const Rect view = ViewBounds(), box = ContentBounds();
    Vec2 move;
    for (int axis = 0; axis < 2; ++axis) {
        const bool enabled = axis == 0 ? horizontal : vertical;
        const float hidden = Axis(box.Size(), axis) - Axis(view.Size(), axis);
        if (!enabled || hidden <= 0) {
            continue;
        }
        // Keep the content over the whole viewport: its low edge between view.min - hidden and view.min.
        const float lo = Axis(view.Min(), axis) - hidden, hi = Axis(view.Min(), axis);
        // With a view from 0 to 100 and 200 hidden, the low edge may range from -200 to 0. From
        // -150, a delta of 180 would reach 30, is held at 0, and moves the content by 150.
        const float from = Axis(box.Min(), axis);
        const float to = std::clamp(from + Axis(delta, axis), lo, hi);
        (axis == 0 ? move.x : move.y) = to - from;
    }
    MoveContent(move);
    NotifyIfChanged();
}

namespace {
// Pointer units (canvas units) -> the viewport's own units.
Vec2 ToViewUnits(const Object& viewport, Vec2 canvasDelta) {
    return viewport.GetTransform().WorldToLocal().TransformVector(Vec3(canvasDelta)).xy();
}
} // namespace

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (e.button == 0) {
        ScrollBy(ToViewUnits(*Viewport(), e.delta));
    }
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent& e) {
    // Turning the wheel away from the user shows what is above: the content moves down.
    float amount = -e.scrollDelta * scrollSensitivity;
    // When vertical scrolling is on, the wheel drives that axis alone. A step of 1 at sensitivity
    // 60 moves content by -60 vertically, or by +60 sideways when only horizontal is on.
    if (vertical) {
        ScrollBy({0, amount});
    } else {
        ScrollBy({-amount, 0});
    }
}

// Starts from the position as built, so the initial placement is not reported as a change.
void ScrollRect::Awake() {
    lastValue_ = NormalizedPosition();
}

// Catches movement that did not pass through this class, such as content resized by a layout.
void ScrollRect::LateUpdate() {
    NotifyIfChanged();
}

// The tolerance keeps rounding noise in the measured bounds from raising events.
bool ScrollRect::Moved() const {
    const Vec2 now = NormalizedPosition();
    return std::fabs(now.x - lastValue_.x) > 1e-5f || std::fabs(now.y - lastValue_.y) > 1e-5f;
}

FrameWake ScrollRect::NextFrameWake() const {
    return Moved() ? FrameWake::EveryFrame() : FrameWake::Idle();
}

void ScrollRect::NotifyIfChanged() {
    if (Moved()) {
        // The baseline is stored before the handlers run, so one that sets the position again does
        // not report this same change twice.
        lastValue_ = NormalizedPosition();
        onValueChanged.Invoke(lastValue_);
    }
}

} // namespace engine
