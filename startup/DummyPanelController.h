#pragma once
// The start panel over the game screen when it opens: what the game is, and OK. On its first frame
// it shows the tablet layout on a tablet (when allowed) and the phone layout otherwise; an absent
// layout is skipped. OK raises onOkClickedEvent.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <functional>

namespace hearts {

class DummyPanelController : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<engine::Object> phoneLayout;
    engine::Ref<engine::Object> tabletLayout;
    bool isTabletAllowed = true;

    engine::Event<> onOkClickedEvent;

    void SubscribeOnClick(std::function<void()> callback);
    void UnsubsribeFromOnClick();
    // Bound in the scene to the OK button(s).
    void OnOkClicked();

protected:
    void Start() override;
};

} // namespace hearts
