#pragma once
// Base of the layouts that place the children of their rectangle (horizontal row, vertical column,
// grid). Only active children with a rectangle take part, in sibling order.
//
// A layout places its children after every frame's updates (LateUpdate), so what the game changed
// in a frame is laid out before it is drawn and before end-of-frame tasks run. When code needs the
// result at once (for example to read a content height right after adding rows), it calls
// ForceRebuildLayoutImmediate, which lays out a whole subtree from the innermost layouts outwards.
// Placed children get top-left anchors; their pivots are kept.
// A ContentSizeFitter on the same object is applied first, so the rectangle grows with its children.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Text.h"

#include <functional>
#include <vector>

namespace engine {

class Object;
class Transform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (after applying a ContentSizeFitter on the same object).
    void Rebuild();
    // The size the children need, padding included, for the rectangle's current size.
    virtual Vec2 PreferredSize() const = 0;

    // Rebuilds every layout at and under `root`, innermost first.
    static void ForceRebuildLayoutImmediate(Object& root);

    // Idle while the rectangle and the children are where a rebuild would put them.
    FrameWake NextFrameWake() const override;

protected:
    void LateUpdate() override { Rebuild(); }
    // Works out where each child goes (offset and size as Place takes them) and hands it to `place`;
    // the children are only read.
    using Placer = std::function<void(Transform& child, Vec2 offset, Vec2 size)>;
    virtual void Arrange(const Placer& place) const = 0;

    std::vector<Transform*> LayoutChildren() const;
    // Horizontal fraction (0 left .. 1 right) and vertical fraction (0 top .. 1 bottom) of the alignment.
    Vec2 AlignmentFractions() const;
    // Puts `child` with its top-left corner `offset` units right of and below this rectangle's
    // top-left corner, at `size`.
    void Place(Transform& child, Vec2 offset, Vec2 size) const;

private:
    // The rectangle's size once a ContentSizeFitter on the same object (if any) has fitted it.
    Vec2 FittedSize() const;
};

} // namespace engine
