/*
 * Works out whether a widget can be used and shows the answer as a tint on its target graphic.
 * Pointer events set the pressed state, IsInteractable combines the own flags with a cached list
 * of canvas groups, and LateUpdate writes the resulting tint. NextFrameWake asks for frames until
 * the graphic matches.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Object.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    // The list holds raw pointers, so both counters must be compared before the loop below follows
    // them.
    if (groupsAncestry_ != GetObject().AncestryVersion() || groupsGeneration_ != CanvasGroup::Generation()) {
        FindGroups();
    }
    // Group flags are read live, so switching one needs no new search; a group that is not enabled
    // does not block.
    for (const CanvasGroup* g : groups_) {
        if (g->Enabled() && !g->interactable) {
            return false;
        }
    }
    return true;
}

void Selectable::FindGroups() const {
    const Object& object = GetObject();
    groupsAncestry_ = object.AncestryVersion();
    groupsGeneration_ = CanvasGroup::Generation();
    groups_.clear();
    for (const Object* o = &object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (IsA<CanvasGroup>(*c)) {
                groups_.push_back(static_cast<const CanvasGroup*>(c.get()));
            }
        }
    }
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (e.button == 0 && IsInteractable()) {
        pressed_ = true;
    }
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

// White is written directly because StateTint would give the disabled tint for a widget that is
// not enabled.
void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) {
        g->stateTint = Color::White();
    }
}

Color Selectable::StateTint() const {
    return !IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color::White();
}

void Selectable::LateUpdate() {
    if (Graphic* g = targetGraphic.Get()) {
        g->stateTint = StateTint();
    }
}

FrameWake Selectable::NextFrameWake() const {
    const Graphic* g = targetGraphic.Get();
    return !g || g->stateTint == StateTint() ? FrameWake::Idle() : FrameWake::EveryFrame();
}

} // namespace engine
