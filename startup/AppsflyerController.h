#pragma once
// The install-attribution service: ready at once in Init, where it also starts the attribution
// client with the developer key and app id. The client calls back with the conversion data (JSON
// text) or an error; the data is turned into a string map and raised to whoever listens (the
// start-up design choice, on a first launch). Kept for the whole process. Main thread only.

#include "engine/Event.h"
#include "persistence/Singleton.h"
#include "startup/IAttributionClient.h"
#include "startup/IEssentialService.h"

#include <string>

namespace hearts {

class AppsflyerController : public Singleton<AppsflyerController>,
                            public IEssentialService,
                            public IAttributionListener {
public:
    // Scene-set: the attribution service's keys, passed to the client as they are.
    std::string devID;
    std::string appID;

    engine::Event<const ConversionData&> onConversionDataSuccessEvent;
    engine::Event<> onConversionDataFailedEvent;

    bool IsInitialized() const override { return isInitialized_; }
    int Priority() const override { return 2; }
    std::string Name() const override { return "AppsFlyer"; }
    void Init() override;

    // Called by the attribution client.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
    // Frame by frame only while the client has answers to deliver.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool isInitialized_ = false;
    bool started_ = false;
};

} // namespace hearts
