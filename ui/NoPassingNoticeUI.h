#pragma once
// Tells the player, for a moment, that the hand just dealt has no passing: the notice fades in, stays
// to be read and fades out while the play goes on (nothing waits for it). A hand resumed after its
// first trick says nothing.
//
// Sits on an object that stays active; the notice is a scene-set fading panel it activates and
// deactivates.

#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"
#include "ui/FadeInOutPanel.h"

namespace hearts {

class NoPassingNoticeUI : public engine::Component {
public:
    engine::Ref<FadeInOutPanel> notice; // scene-set

    void OnHandDealt(int handNumber, int tricksLeft);
    void ShowNotice();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerGroup listeners_{this};
    engine::ListenerGroup noticeListeners_{this};
};

} // namespace hearts
