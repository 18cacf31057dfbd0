#pragma once
// The table spot where a seat's played card lands. It can light up (South's confirmation) and takes
// clicks, which the human player listens to.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace hearts {

class PlayingCardAreaHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Image> image; // the highlight element; editor-set
    engine::Event<> clicked;
    engine::Transform* rectTransform = nullptr; // its own rectangle

    void Show();
    void Hide();
    bool IsShown() const;
    void SetSize(engine::Vec2 size);
    void OnPointerClick(const engine::PointerEvent& e) override;

protected:
    void Awake() override;
};

} // namespace hearts
