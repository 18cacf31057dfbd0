#pragma once
// The game screen's side of the start-up: shows the start panel when the game manager asks (the
// clock stays held until its OK) and passes the second launch's rate request on. It binds both
// static events of GameManager when it is created and unbinds them when it is destroyed, so the
// events never reach the panels of a scene that is gone.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>

namespace hearts {

class DummyPanelController;

class StartupFlowControllerUI : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    // Scene-set.
    engine::Ref<DummyPanelController> dummyPanelController;
    // Shows the rate prompt when it may be shown (the rate controller); empty: nothing is shown.
    std::function<void()> requestRate;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFirstLoad(std::function<void()> continuation);
    void OnRequestRate();

    engine::Event<std::function<void()>>::Id firstLoadId_ = 0;
    engine::Event<>::Id rateId_ = 0;
};

} // namespace hearts
