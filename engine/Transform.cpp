#include "engine/Transform.h"

#include "engine/Object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_.Parent();
    return p ? &p->GetTransform() : nullptr;
}

Rect Transform::ParentRect() const {
    Transform* p = Parent();
    if (!p || !p->isRect_) {
        return {};
    }
    return p->GetRect();
}

Vec2 Transform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 boxMin = pr.Min() + anchorMin_ * pr.Size();
    Vec2 boxMax = pr.Min() + anchorMax_ * pr.Size();
    return boxMin + (boxMax - boxMin) * pivot_;
}

Rect Transform::GetRect() const {
    if (!isRect_) {
        return {};
    }
    Rect pr = ParentRect();
    Vec2 size = (anchorMax_ - anchorMin_) * pr.Size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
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
    if (!isRect_) {
        return localPosition_;
    }
    Vec2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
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
    Mat4 local = LocalMatrix();
    Transform* p = Parent();
    return p ? p->LocalToWorld() * local : local;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->WorldToLocal().TransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? (p->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat world) {
    Transform* p = Parent();
    SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), localScale_) : localScale_;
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
