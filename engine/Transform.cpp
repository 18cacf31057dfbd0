/*
 * Computes an object's matrices and rectangle lazily from its stored local values and its parent's
 * results. Setters reach Invalidate, which marks the subtree stale; the next read runs Recompute,
 * which refreshes the ancestors before this transform. Setters that depend on the parent's
 * rectangle or matrix convert their argument into stored local values once, at the time of the
 * call.
 */
#include "engine/Transform.h"

#include "engine/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

Rect Transform::RectIn(const Rect& parentRect) const {
    if (!isRect_) {
        return {};
    }
    // Anchors give a share of the parent and sizeDelta_ adds to it: anchors 0 to 1 in an 800 wide
    // parent with a delta of -20 give 780, and a pivot of 0.5 then puts x at -390.
    Vec2 size = (anchorMax_ - anchorMin_) * parentRect.Size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec3 Transform::LocalPositionIn(const Rect& parentRect) const {
    if (!isRect_) {
        return localPosition_;
    }
    // For a parent spanning -400 to 400, both anchors at 1 and an anchored x of -10, the box
    // collapses to 400 and the local x is 390.
    Vec2 boxMin = parentRect.Min() + anchorMin_ * parentRect.Size();
    Vec2 boxMax = parentRect.Min() + anchorMax_ * parentRect.Size();
    Vec2 p = boxMin + (boxMax - boxMin) * pivot_ + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void Transform::Invalidate() {
    // Stopping here is sound because a child becomes fresh only through Recompute, which refreshes
    // its parent first.
    if (stale_) {
        return; // everything below is stale already
    }
    stale_ = true;
    for (Object* child : owner_.Children()) {
        child->GetTransform().Invalidate();
    }
}

void Transform::Recompute() const {
    // Sizes flow down from the outermost rectangle ancestor, and matrices from the root.
    const Transform* p = Parent();
    if (p) {
        p->Refresh();
        parentRect_ = p->rect_; // empty for a plain (non-rectangle) parent
    } else {
        parentRect_ = {};
    }
    derivedLocalPosition_ = LocalPositionIn(parentRect_);
    local_ = Mat4::TRS(derivedLocalPosition_, localRotation_, localScale_);
    world_ = (p ? p->world_ : Mat4{}) * local_;
    rect_ = RectIn(parentRect_);
    // The inverse and world rotation were worked out from the old values, so they are dropped and
    // rebuilt on demand.
    inverseKnown_ = false;
    rotationKnown_ = false;
    stale_ = false;
}

Rect Transform::ParentRect() const {
    const Transform* p = Parent();
    return p ? p->GetRect() : Rect{};
}

Mat4 Transform::WorldToLocal() const {
    Refresh();
    if (!inverseKnown_) {
        inverse_ = world_.AffineInverse();
        inverseKnown_ = true;
    }
    return inverse_;
}

Vec2 Transform::AnchorReference() const {
    // Subtracting the anchored position cancels the one LocalPositionIn added, leaving just the
    // anchor point.
    return LocalPositionIn(ParentRect()).xy() - anchoredPosition_;
}

void Transform::SetSize(Vec2 size) {
    Rect pr = ParentRect();
    Set(sizeDelta_, size - (anchorMax_ - anchorMin_) * pr.Size());
}

void Transform::Stretch(float left, float bottom, float right, float top) {
    Set(isRect_, true);
    Set(anchorMin_, Vec2{0, 0});
    Set(anchorMax_, Vec2{1, 1});
    // Insets of 10 left and 30 right at pivot 0.5 give a delta of -40 and an offset of -10; in a
    // parent from -50 to 50 the box runs from -40 to 20.
    Set(sizeDelta_, Vec2{-(left + right), -(bottom + top)});
    // With pivot p the centre offset of an inset box is left*(1-p) - right*p (and likewise vertically).
    Set(anchoredPosition_,
        Vec2{left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y});
}

Vec3 Transform::LocalPosition() const {
    if (!isRect_) {
        return localPosition_;
    }
    Refresh();
    return derivedLocalPosition_;
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!isRect_) {
        Set(localPosition_, p);
        return;
    }
    Set(anchoredPosition_, p.xy() - AnchorReference());
    Set(localZ_, p.z);
}

void Transform::SetLocalRotation(Quat q) {
    Set(localRotation_, q.Normalized());
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->WorldToLocal().TransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    // Kept only while fresh: nothing here or above has changed since the last refresh.
    if (!stale_ && rotationKnown_) {
        return rotation_;
    }
    Quat q = localRotation_;
    // Multiplies rotations up the chain instead of extracting them from the matrix, so scale has
    // no influence.
    for (const Transform* p = Parent(); p; p = p->Parent()) {
        q = p->localRotation_ * q;
    }
    if (!stale_) {
        rotation_ = q;
        rotationKnown_ = true;
    }
    return q;
}

void Transform::SetRotation(Quat world) {
    Transform* p = Parent();
    SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    // Scales are multiplied per axis with rotations ignored, so under a rotated, unevenly scaled
    // parent this is only an approximation.
    for (const Transform* p = Parent(); p; p = p->Parent()) {
        s = Vec3::Scale(p->localScale_, s);
    }
    return s;
}

void Transform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = GetRect();
    Mat4 m = LocalToWorld();
    out[0] = m.TransformPoint({r.x, r.y, 0});
    out[1] = m.TransformPoint({r.x, r.y + r.h, 0});
    out[2] = m.TransformPoint({r.x + r.w, r.y + r.h, 0});
    out[3] = m.TransformPoint({r.x + r.w, r.y, 0});
}

} // namespace engine
