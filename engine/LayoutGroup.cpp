#include "engine/LayoutGroup.h"

#include "engine/ContentSizeFitter.h"
#include "engine/Object.h"

namespace engine {

void LayoutGroup::Rebuild() {
    if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
        Transform& t = GetTransform();
        const Vec2 now = t.Size();
        const Vec2 want = PreferredSize();
        const Vec2 size{fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize ? want.x : now.x,
                        fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize ? want.y : now.y};
        if (!(size == now)) {
            t.SetSize(size);
        }
    }
    Arrange();
}

void LayoutGroup::ForceRebuildLayoutImmediate(Object& root) {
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
    const int a = static_cast<int>(childAlignment);
    return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::Place(Transform& child, Vec2 offset, Vec2 size) const {
    const Vec2 pivot = child.Pivot();
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({offset.x + pivot.x * size.x, -(offset.y + (1 - pivot.y) * size.y)});
}

} // namespace engine
