#pragma once
// Raises a UI element a quarter of its height on one tap and lowers it on the next.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Tween.h"

namespace engine {
class Transform;
}

namespace hearts {

class MovingTo : public engine::Component, public engine::IPointerClickHandler {
public:
    float duration = 0; // not used
    engine::Vec2 currentPosDown;
    engine::Vec2 targetPosUp;
    engine::Transform* rectTransform = nullptr; // its own rectangle, taken on the first frame
    bool isInDeck = true;
    bool isFirstTime = false;
    float deckMoveSpeed = 0.3f;

    void MoveUp();
    void OnPointerClick(const engine::PointerEvent& e) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence motion_;
};

} // namespace hearts
