#pragma once
// Base of the widgets that take clicks and keyboard focus (Button, Toggle, InputField).
//
// A selectable is interactable when its own flag is set, it is enabled in an active object, and no
// CanvasGroup above it says otherwise. While the pointer holds it down, and while it is not
// interactable, its target graphic is tinted through Graphic::stateTint (the scene's colour is kept).
// The event system moves keyboard focus among selectables and calls Press() for Enter.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class CanvasGroup;
class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // tinted while pressed or disabled (optional)
    Color pressedTint = Color::Rgb(200, 200, 200);
    Color disabledTint = Color::Rgb(200, 200, 200, 128);

    // The own flag, enabled and active, and every CanvasGroup above interactable.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    // What the Enter key does to the focused selectable.
    virtual void Press() {}

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    // Idle while the target graphic shows the tint of the current state.
    FrameWake NextFrameWake() const override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    Color StateTint() const;
    // Lists the groups again (apart, so the check of every frame stays small).
    void FindGroups() const;

    bool pressed_ = false;
    // The canvas groups at or above this object, kept while its ancestry stays and no group is made
    // or freed.
    mutable std::vector<const CanvasGroup*> groups_;
    mutable std::uint64_t groupsAncestry_ = ~std::uint64_t{0};
    mutable std::uint64_t groupsGeneration_ = ~std::uint64_t{0};
};

} // namespace engine
