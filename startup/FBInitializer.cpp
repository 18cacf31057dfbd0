/*
 * Initialises the social SDK and signals app activation, both when Init is called as a service and
 * on each resume, through the pause handler.
 */
#include "startup/FBInitializer.h"

#include "engine/Application.h"
#include "startup/ServiceClients.h"

namespace hearts {

void FBInitializer::OnAwake() {
    engine::Application::OnPause().Add(this, [this](bool paused) {
        if (!paused) {
            Init();
        }
    });
}

void FBInitializer::Update() {
    ServiceClients::Social().Poll();
}

engine::FrameWake FBInitializer::NextFrameWake() const {
    return ServiceClients::Social().HasPendingCallbacks() ? engine::FrameWake::EveryFrame()
                                                          : engine::FrameWake::Idle();
}

void FBInitializer::Init() {
    ISocialClient& sdk = ServiceClients::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    engine::Ref<FBInitializer> self(this);
    // The callback may come after this component is gone, so it holds a Ref and not `this`:
    // activation is signalled either way, and the flag is set only on a living object.
    sdk.Init([self] {
        ServiceClients::Social().ActivateApp();
        if (FBInitializer* me = self.Get()) {
            me->isInitialized_ = true;
        }
    });
}

} // namespace hearts
