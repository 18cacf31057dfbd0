/*
 * Sizes a group to its content when a fitter asks for it, then has the derived class's Arrange lay
 * out the children. Rebuild passes Arrange a placer that writes to the transforms, while
 * NextFrameWake passes one that only compares, so both judge by the same layout.
 * ForceRebuildLayoutImmediate applies Rebuild to a whole tree at once.
 */
#include "engine/LayoutGroup.h"

#include "engine/ContentSizeFitter.h"
#include "engine/Object.h"

namespace engine {

namespace {
// Where Place puts a child: top-left anchors, the size, and the position of its pivot.
Vec2 PlacedPosition(const Transform& child, Vec2 offset, Vec2 size) {
    // The offset runs down from the top while the pivot is measured up from the bottom, hence 1 -
    // pivot.y and the minus sign. Offset (10, 20), size (100, 40) and pivot (0.5, 0.5) give (60,
    // -40).
    const Vec2 pivot = child.Pivot();
    return {offset.x + pivot.x * size.x, -(offset.y + (1 - pivot.y) * size.y)};
}
} // namespace

Vec2 LayoutGroup::FittedSize() const {
    const Vec2 now = GetTransform().Size();
    const auto* fitter = GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->Enabled()) {
        return now;
    }
    const Vec2 want = PreferredSize();
    // Each axis is decided on its own; one not set to PreferredSize keeps its present size.
    return {fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize ? want.x : now.x,
            fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize ? want.y : now.y};
}

void LayoutGroup::Rebuild() {
    Transform& t = GetTransform();
    // The size has to be settled before Arrange, which reads it to work out the inner area.
    if (const Vec2 size = FittedSize(); !(size == t.Size())) {
        t.SetSize(size);
    }
    Arrange([this](Transform& child, Vec2 offset, Vec2 size) { Place(child, offset, size); });
}

// A dry run of Rebuild: the group may idle only if its size and each child's anchors, size and
// position already equal what Rebuild would set.
FrameWake LayoutGroup::NextFrameWake() const {
    if (!(FittedSize() == GetTransform().Size())) {
        return FrameWake::EveryFrame();
    }
    const Vec2 topLeft{0, 1};
    bool placed = true;
    Arrange([&](Transform& child, Vec2 offset, Vec2 size) {
        placed = placed && child.AnchorMin() == topLeft && child.AnchorMax() == topLeft &&
                 child.SizeDelta() == size && child.AnchoredPosition() == PlacedPosition(child, offset, size);
    });
    return placed ? FrameWake::Idle() : FrameWake::EveryFrame();
}

void LayoutGroup::ForceRebuildLayoutImmediate(Object& root) {
    // Children come first, because a parent's layout reads their sizes, which their own rebuild
    // may change.
    for (Object* child : root.Children()) {
        ForceRebuildLayoutImmediate(*child);
    }
    for (LayoutGroup* g : root.GetComponents<LayoutGroup>()) {
        if (g->Enabled()) {
            g->Rebuild();
        }
    }
}

std::vector<Transform*> LayoutGroup::LayoutChildren() const {
    std::vector<Transform*> out;
    for (Object* child : GetObject().Children()) {
        if (child->ActiveSelf() && !child->IsPendingDestroy() && child->GetTransform().IsRect()) {
            out.push_back(&child->GetTransform());
        }
    }
    return out;
}

Vec2 LayoutGroup::AlignmentFractions() const {
    // The alignment values run row by row, three to a row: 5 gives column 2 and row 1, so the
    // fractions are (1, 0.5).
    const int a = static_cast<int>(childAlignment);
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::Place(Transform& child, Vec2 offset, Vec2 size) const {
    // NextFrameWake tests for this same corner and position; if the two disagreed, the group would
    // ask to wake every frame.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition(PlacedPosition(child, offset, size));
}

} // namespace engine
