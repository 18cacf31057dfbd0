#pragma once
// Chooses the screen design at start-up and loads its game scene in the background.
//
// Created with the start-up scene, it has its loader start the service groups. On its first frame:
// a stored design is kept (returning user); on the first launch (no design stored) it listens for
// the attribution outcome, waiting at most `conversionWaitTimer` seconds before counting the install
// as organic. Once the remote settings are in, it stores the user type and the design: the "Old"
// design for a target install, the new-user design otherwise. The design's scene is loaded as soon
// as every service group is ready, right after the "game_started_<user type>_<design>" event.
// Outside the attribution wait every wait is on answers at hand, so its frames are hurried.
//
// Its frame tasks run on it and end with the start-up scene. Main thread only.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "persistence/GlobalSettingsManager.h"
#include "startup/IAttributionClient.h"

#include <string_view>

namespace hearts {

class EssentialServicesLoader;

class GameTypeSelector : public engine::Component {
public:
    static constexpr std::string_view CONVERSIONDATA_KEY_MEDIASOURCE = "media_source";
    static constexpr std::string_view CONVERSIONDATA_KEY_AFSITE = "af_siteid";
    static constexpr std::string_view TARGET_CONVERSION_FB_CONFIG_KEY = "target_conversion_data";
    static constexpr std::string_view ANY_VALUE_ID = "any";
    static constexpr std::string_view GAME_STARTED_EVENT = "game_started_";

    // Scene-set.
    engine::Ref<EssentialServicesLoader> servicesLoader;
    float conversionWaitTimer = 3; // seconds

    bool IsServicesLoaded() const { return isServicesLoaded; }

    void SetCurrentDesign(GameDesign type);
    void OnConversionSuccess(const ConversionData& data);
    void OnConversionFailed();
    void onAppOpenAttribution() {}
    void onAppOpenAttributionFailure() {}

    // The target test on attribution data, against the remote "target_conversion_data".
    static bool IsTargetConversion(const ConversionData& data);
    // The design of a new user who is no target install (remote "new_user_organic_scene").
    static GameDesign SelectNewSceneDesign();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    engine::Task WaitForConversion();
    void StopConversionWaiter();
    engine::Task DecideOrganic();
    engine::Task DecideWithData(ConversionData data);
    engine::Task LoadScene(GameDesign type);
    engine::Task LoadSceneAsync(std::string sceneName);
    void Bind();
    void Unbind();

    engine::TaskHandle sceneLoad_;
    engine::TaskHandle conversionWait_;
    bool bound_ = false;
    bool isServicesLoaded = false;
};

} // namespace hearts
