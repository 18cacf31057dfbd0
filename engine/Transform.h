#pragma once
// Placement of an object: local position, rotation (quaternion) and scale relative to the parent,
// the world placement derived from the chain of parents, and, for user-interface objects, a
// rectangle laid out against the parent's rectangle (anchors, pivot, size, anchored position).
//
// For a rectangle object the anchored position is what is stored; its local x/y follow from the
// parent's rectangle, so resizing a parent moves anchored children the way a layout should.
//
// The world matrix, the rectangle and the local position derived from the parent's rectangle are
// cached. Every setter that changes something (and a change of parent) marks this transform and all
// below it stale; a stale transform brings its parent up to date first, then itself. So a stale one
// never sits under a fresh one's descendants unmarked, and reading a placement costs one look-up
// once nothing moves. Setting a value it already has marks nothing.

#include "engine/Math.h"

#include <cstring>

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& GetObject() const { return owner_; }
    Transform* Parent() const;

    // --- local placement
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Set(localScale_, s); }

    // --- world placement
    const Mat4& LocalMatrix() const {
        Refresh();
        return local_;
    }
    const Mat4& LocalToWorld() const {
        Refresh();
        return world_;
    }
    Mat4 WorldToLocal() const;
    Vec3 Position() const { return LocalToWorld().Translation(); }
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 LossyScale() const;

    // --- rectangle (user interface) placement
    bool IsRect() const { return isRect_; }
    void MakeRect() { Set(isRect_, true); }
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }
    void SetPivot(Vec2 v) { Set(pivot_, v); }
    void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }
    void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
    // Sets size delta so the rectangle has this size with the current anchors.
    void SetSize(Vec2 size);
    // Stretches to fill the parent, with insets (left, bottom, right, top) in parent units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // The rectangle in this object's own local space (the pivot is at the origin).
    Rect GetRect() const {
        Refresh();
        return rect_;
    }
    Vec2 Size() const { return GetRect().Size(); }
    // Bottom-left, top-left, top-right, bottom-right in world space.
    void GetWorldCorners(Vec3 out[4]) const;
    // For a rect's own `z` (its depth in the parent); kept apart from the anchored position.
    float LocalZ() const { return localZ_; }

    // Marks this placement and everything below it stale (the parent changed).
    void Invalidate();

private:
    // Bit for bit, so that even -0 replacing 0 is stored as before.
    template <class T>
    void Set(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) != 0) {
            field = value;
            Invalidate();
        }
    }
    void Refresh() const {
        if (stale_) {
            Recompute();
        }
    }
    void Recompute() const;
    // The parent's rectangle (what a refresh of this one would take), without refreshing this one.
    Rect ParentRect() const;
    Rect RectIn(const Rect& parentRect) const;          // this rectangle, given the parent's
    Vec3 LocalPositionIn(const Rect& parentRect) const; // this local position, given the parent's rectangle
    Vec2 AnchorReference() const; // where the anchored position is measured from, in parent space

    Object& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};

    bool isRect_ = false;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    float localZ_ = 0;

    // Derived from the above and the parent's, valid while not stale.
    mutable bool stale_ = true;
    mutable Mat4 local_;
    mutable Mat4 world_;
    mutable Rect rect_;
    mutable Rect parentRect_;
    mutable Vec3 derivedLocalPosition_;
    // Worked out when first asked while fresh, until the next refresh.
    mutable bool inverseKnown_ = false;
    mutable bool rotationKnown_ = false;
    mutable Mat4 inverse_;
    mutable Quat rotation_;
};

} // namespace engine
