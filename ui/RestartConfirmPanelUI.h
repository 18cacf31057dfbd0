#pragma once
// The question the restart control asks while a match is in progress: "Start a new match? The
// current one is lost." Confirm restarts (the match controller reloads the game screen), Cancel closes
// the panel and the match goes on. With no match in progress the restart control restarts at once.
//
// The panel object carries this component; the buttons and the match controller are scene references.

#include "core/Hearts.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"

namespace hearts {

class RestartConfirmPanelUI : public engine::Component {
public:
    static constexpr const char* kQuestion = "Start a new match?";
    static constexpr const char* kWarning = "The current one is lost.";

    // Scene-set.
    engine::Ref<Hearts> hearts;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;

    // What the restart control does.
    void RequestRestart();
    void Confirm();
    void Cancel();
    bool IsAsking() const { return GetObject().ActiveInHierarchy(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerGroup buttonListeners_{this};
};

} // namespace hearts
