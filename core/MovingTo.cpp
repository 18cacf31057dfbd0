/*
 * Moves a UI element between two anchored positions, one tap at a time. The first `MoveUp`
 * measures both positions and later ones swap them, so `targetPosUp` is where the motion about to
 * start ends.
 */
#include "core/MovingTo.h"

#include "engine/Object.h"
#include "engine/Transform.h"

#include <utility>

namespace hearts {

void MovingTo::Start() {
    rectTransform = &GetTransform();
}

void MovingTo::OnDestroy() {
    motion_.Kill();
}

void MovingTo::MoveUp() {
    if (!rectTransform) {
        rectTransform = &GetTransform();
    }
    if (!isFirstTime) {
        currentPosDown = rectTransform->AnchoredPosition();
        targetPosUp = {currentPosDown.x, currentPosDown.y + rectTransform->Size().y * 0.25f};
        isFirstTime = true;
    } else {
        // With height 200 and a start at y 0, the first tap heads for 50, and the second swaps and
        // heads back to 0.
        std::swap(currentPosDown, targetPosUp);
    }
    isInDeck = !isInDeck;
    motion_.Kill();
    motion_ = engine::Sequence::Create();
    motion_.Append(engine::MoveAnchored(GetObject(), targetPosUp, deckMoveSpeed));
}

void MovingTo::OnPointerClick(const engine::PointerEvent&) {
    MoveUp();
}

} // namespace hearts
