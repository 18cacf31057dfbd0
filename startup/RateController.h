#pragma once
// The rate prompt: a row of stars, a rate button and a not-now button.
//
// A press on a star stores the rating at once ("RatedStart", 1..number of stars) and lights the stars
// up to it; the rate button is inactive (and its text faded) until a star has been pressed. Rate with
// four or five stars opens the store page; with fewer it opens a support mail instead. Not now hides
// the prompt and silences it for `_notNowHoursDelay` hours ("DateNotNowPresed"). Once four or five
// stars were pressed the prompt never comes back.
//
// "DateNotNowPresed" is written in ISO 8601 local time ("2026-12-24T20:15:00"), the same whatever the
// device's language. Earlier versions wrote the culture's default form ("12/24/2026 8:15:00 PM");
// that is still read, and stored again in ISO 8601. A text that cannot be read keeps the prompt away.
//
// The panel is an object of the scene, hidden until RateShowing shows it; each button hides it.

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "startup/LocalClock.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace hearts {

class RateController : public engine::Component {
public:
    static constexpr const char* kRatedStarsKey = "RatedStart";
    static constexpr const char* kDateNotNowKey = "DateNotNowPresed";
    static constexpr int minimalStarsGoal = 4;

    // Scene-set.
    engine::Ref<engine::Object> _ratePanel;
    engine::Ref<engine::Button> _rateButton;
    engine::Ref<engine::Text> _rateButtonText;
    engine::Color _notActiveRateButtonColor{1, 1, 1, 0.45f};
    std::string _googlePlayStoreUrl;
    std::string _appStoreUrl; // not used by this build
    engine::SpritePtr _activeStarSprite;
    engine::SpritePtr _notActiveStarSprite;
    int _notNowHoursDelay = 24;
    std::vector<engine::Ref<engine::Image>> _starImages;
    std::string emailHeader = "Hearts feedback";

    int RatedStars() const;
    void SetRatedStars(int value);
    LocalTime LastDateNotNowPressed() const { return _lastDateNotNowPresed; }
    void SetLastDateNotNowPressed(LocalTime value);

    bool IsAbleShowRateDialog();
    // Shows the prompt one frame later.
    engine::Task RateShowing();
    // Shows the prompt without asking IsAbleShowRateDialog.
    void ShowRateWindow();
    // The rate request of the game screen: shows the prompt when it may be shown.
    void RequestRate();
    bool IsShowing() const { return _rateShowing.IsRunning(); }

    // Bound in the scene to the stars (id from 0, left to right) and the two buttons.
    void StarPressed(int id);
    void NotNowButtonPressed();
    void RateButtonPressed();

    static constexpr bool kNoFrameCalls = true;

private:
    void InitData();
    void ActivateRateButton(bool active);
    void HidePanel();

    int _currentStarsCount = 0; // not used
    engine::TaskHandle _rateShowing;
    LocalTime _lastDateNotNowPresed{};
};

} // namespace hearts
