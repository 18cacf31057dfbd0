#include "engine/Transform.h"

#include "engine/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

namespace {
constexpr int kMaxDepth = 128; // deeper trees fall back to a zero-sized parent rectangle
} // namespace

Rect Transform::RectIn(const Rect& parentRect) const {
    if (!isRect_) {
        return {};
    }
    Vec2 size = (anchorMax_ - anchorMin_) * parentRect.Size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec3 Transform::LocalPositionIn(const Rect& parentRect) const {
    if (!isRect_) {
        return localPosition_;
    }
    Vec2 boxMin = parentRect.Min() + anchorMin_ * parentRect.Size();
    Vec2 boxMax = parentRect.Min() + anchorMax_ * parentRect.Size();
    Vec2 p = boxMin + (boxMax - boxMin) * pivot_ + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

Rect Transform::ParentRect() const {
    // Sizes flow down from the outermost rectangle ancestor: walk up once, then compute downwards.
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* p = Parent(); p && p->isRect_ && n < kMaxDepth; p = p->Parent()) {
        chain[n++] = p;
    }
    Rect r{};
    for (int i = n - 1; i >= 0; --i) {
        r = chain[i]->RectIn(r);
    }
    return r;
}

Vec2 Transform::AnchorReference() const {
    return LocalPositionIn(ParentRect()).xy() - anchoredPosition_;
}

Rect Transform::GetRect() const {
    return isRect_ ? RectIn(ParentRect()) : Rect{};
}

void Transform::SetSize(Vec2 size) {
    Rect pr = ParentRect();
    sizeDelta_ = size - (anchorMax_ - anchorMin_) * pr.Size();
}

void Transform::Stretch(float left, float bottom, float right, float top) {
    isRect_ = true;
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // With pivot p the centre offset of an inset box is left*(1-p) - right*p (and likewise vertically).
    anchoredPosition_ = {left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
}

Vec3 Transform::LocalPosition() const {
    return isRect_ ? LocalPositionIn(ParentRect()) : localPosition_;
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!isRect_) {
        localPosition_ = p;
        return;
    }
    anchoredPosition_ = p.xy() - AnchorReference();
    localZ_ = p.z;
}

Mat4 Transform::LocalToWorld() const {
    // One walk up, then matrices and rectangles together from the root down.
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* t = this; t && n < kMaxDepth; t = t->Parent()) {
        chain[n++] = t;
    }
    Mat4 m;
    Rect parentRect{}; // a plain (non-rectangle) object has an empty rectangle
    for (int i = n - 1; i >= 0; --i) {
        const Transform* t = chain[i];
        m = m * Mat4::TRS(t->LocalPositionIn(parentRect), t->localRotation_, t->localScale_);
        parentRect = t->RectIn(parentRect);
    }
    return m;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->WorldToLocal().TransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = Parent(); p; p = p->Parent()) {
        q = p->localRotation_ * q;
    }
    return q;
}

void Transform::SetRotation(Quat world) {
    Transform* p = Parent();
    SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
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
