#pragma once
// The base of every panel of the game screen that fades in and out.
//
// The panel only starts fades and reports their ends: Show() turns the animator's "Enable" parameter
// on (fade in, then showingFinished), Hide() turns it off (fade out, then hidingFinished). Whoever
// shows a panel activates its object first and deactivates it only after hidingFinished; all waiting
// is built on the two events. Both events live as long as the panel; listeners added with an owner
// are dropped when that owner goes away.

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/FadeAnimator.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace hearts {

class FadeInOutPanel : public engine::Component {
public:
    // Scene-set: the fade controller of the panel's object (its bool parameter "Enable").
    engine::Ref<engine::FadeAnimator> animator;
    // The logical state: true between Show and Hide. Its first value is scene-set.
    bool isActive = false;
    // Scene-set: seconds (real time) the panel stays fully shown after its fade in before it reports
    // showingFinished, so a notice that goes away at once is read opaque.
    float holdShownSeconds = 0;

    engine::Event<> hidingFinished;
    engine::Event<> showingFinished;

    bool IsActive() const { return isActive; }

    virtual void SaveState() {}
    virtual void Show();
    virtual void Hide();
    void Toggle();

    // Called when the fade in / fade out has ended.
    void OnShowingFinished() { showingFinished.Invoke(); }
    void OnHidingFinished() { hidingFinished.Invoke(); }

protected:
    // Finds the group opacity (the panel object's own, else the one its animator drives) and makes it
    // fully transparent until the first fade in; hooks the animator's ends to the two events. Derived
    // panels that override it call it first.
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::CanvasGroup> cg;

private:
    void SetEnable(bool value);
    void FadedIn();
    engine::Task HoldThenReportShown();

    engine::ListenerGroup animatorListeners_{this};
};

} // namespace hearts
