#pragma once
// Base of everything the user interface draws on a rectangle object: a tint and whether the
// element takes pointer clicks (is a raycast target).
//
// Drawing multiplies `color` by `stateTint` (which selectables set for their pressed and disabled
// looks, so the tint chosen in the scene is never overwritten) and by the opacity of every CanvasGroup
// above. A graphic's own alpha does not decide whether it takes clicks: a fully transparent image is a
// valid invisible click blocker. A group whose opacity is 0 takes none.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
public:
    // Graphics are drawn, not updated: the world never calls their Update or LateUpdate. A subclass
    // that needs them declares `static constexpr bool kNoFrameCalls = false;`.
    static constexpr bool kNoFrameCalls = true;

    Color color = Color::White();
    bool raycastTarget = true;
    Color stateTint = Color::White();
};

} // namespace engine
