/*
 * Starts the attribution client and turns its JSON answer into one of two events: success with the
 * parsed map, or failure. Init hands the client this object as its listener, Update polls it, and
 * the callbacks log what arrives before raising an event. Frames are requested only while the
 * client has callbacks pending.
 */
#include "startup/AppsflyerController.h"

#include "startup/ServiceClients.h"

namespace hearts {

void AppsflyerController::Init() {
    // Ready is reported before an answer has come, so a loader waiting on IsInitialized() is not
    // held up by the attribution reply. started_ keeps a repeated Init from starting the client
    // again.
    isInitialized_ = true;
    if (!started_) {
        started_ = true;
        ServiceClients::Attribution().Start(devID, appID, *this);
    }
}

void AppsflyerController::Update() {
    ServiceClients::Attribution().Poll();
}

engine::FrameWake AppsflyerController::NextFrameWake() const {
    return ServiceClients::Attribution().HasPendingCallbacks() ? engine::FrameWake::EveryFrame()
                                                               : engine::FrameWake::Idle();
}

void AppsflyerController::OnDestroy() {
    // An instance that never ran Init must not stop the client, which is reached through the
    // shared ServiceClients.
    if (started_) {
        ServiceClients::Attribution().Stop();
    }
}

void AppsflyerController::onConversionDataSuccess(const std::string& conversionData) {
    IAttributionClient& client = ServiceClients::Attribution();
    client.Log("onConversionDataSuccess", conversionData);
    std::optional<ConversionData> data = client.ConvertJson(conversionData);
    if (!data) {
        // Text that is no JSON object carries no attribution: the install is told apart as if the
        // client had failed, rather than as an install with empty data.
        client.Log("onConversionDataFail", "conversion data is not a JSON object");
        if (onConversionDataFailedEvent.HasListeners()) {
            onConversionDataFailedEvent.Invoke();
        }
        return;
    }
    if (onConversionDataSuccessEvent.HasListeners()) {
        onConversionDataSuccessEvent.Invoke(*data);
    }
}

void AppsflyerController::onConversionDataFail(const std::string& error) {
    ServiceClients::Attribution().Log("onConversionDataFail", error);
    if (onConversionDataFailedEvent.HasListeners()) {
        onConversionDataFailedEvent.Invoke();
    }
}

void AppsflyerController::onAppOpenAttribution(const std::string& attributionData) {
    ServiceClients::Attribution().Log("onAppOpenAttribution", attributionData);
}

void AppsflyerController::onAppOpenAttributionFailure(const std::string& error) {
    ServiceClients::Attribution().Log("onAppOpenAttributionFailure", error);
}

} // namespace hearts
