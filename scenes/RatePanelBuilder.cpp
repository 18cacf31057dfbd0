/*
 * Builds the rate prompt as a hidden modal panel and wires its stars and buttons to one
 * controller, which is given the pictures, colour and label it works on.
 */
#include "scenes/RatePanelBuilder.h"

#include "startup/RateController.h"

namespace hearts {

using namespace mint;

RatePanel BuildRatePanel(MintUiBuilder& b, Object* root, const RatePanelSettings& settings) {
    Object* o = b.Stretch("RatePanel", root);
    Object* window = b.Modal(o, {960, 770});
    // The controller sits on a node of its own beside the panel, so switching the panel off leaves
    // the controller active.
    auto* rate = b.Node("RateController", root)->AddComponent<RateController>();
    rate->_ratePanel = o;
    rate->_googlePlayStoreUrl = settings.storePageLink;
    rate->emailHeader = settings.emailHeader;
    rate->_notNowHoursDelay = settings.notNowHoursDelay;
    rate->_activeStarSprite = b.Sprite("star_on");
    rate->_notActiveStarSprite = b.Sprite("star_off");
    rate->_notActiveRateButtonColor = Color{1, 1, 1, 0.45f};

    b.Label(b.Top("Title", window, 50, {880, 100}), "Enjoying Hearts?", kTitleFont, kTitle,
            TextAnchor::MiddleCenter, true);
    b.Label(b.Top("Text", window, 160, {860, 90}), "Tap a star to rate the game.", kBodyFont, kMuted);

    constexpr float kStar = 140, kGap = 22;
    for (int i = 0; i < 5; ++i) {
        // Index 2 lands in the middle: with a step of 162 the centres run from -324 to 324, and
        // the row is 788 wide in a window of 960.
        const float x = (static_cast<float>(i) - 2) * (kStar + kGap);
        Object* star = b.Top("Star" + std::to_string(i + 1), window, 300, {kStar, kStar}, x);
        engine::Image* image = b.Img(star, "star_off", kWhite, true);
        image->preserveAspect = true;
        auto* button = star->AddComponent<engine::Button>();
        button->targetGraphic = image;
        star->AddComponent<ButtonSound>();
        // The index counts from 0 while the object names count from 1; it is also the image's
        // place in _starImages.
        button->onClick.Add([rate, i] { rate->StarPressed(i); });
        rate->_starImages.push_back(image);
    }

    Object* notNow = b.Top("NotNowButton", window, 560, {380, kButtonHeight}, -210);
    engine::Button* notNowButton = b.MakeButton(notNow, "Not now", kSecondary);
    notNowButton->onClick.Add([rate] { rate->NotNowButtonPressed(); });
    Object* rateObject = b.Top("RateButton", window, 560, {380, kButtonHeight}, 210);
    // With an empty text MakeButton adds no label; it is made separately so that the controller
    // can hold a pointer to it.
    engine::Button* rateButton = b.MakeButton(rateObject, "", kPrimary);
    rate->_rateButton = rateButton;
    rate->_rateButtonText = b.Label(b.Stretch("Label", rateObject, 12), "Rate", kButtonFont, kOnButton,
                                    TextAnchor::MiddleCenter, true);
    rateButton->onClick.Add([rate] { rate->RateButtonPressed(); });
    // Enter is Not now: it never leaves the game for the store page.
    PanelDefaultButton::Add(*o, {notNowButton});
    o->SetActive(false);
    return {rate, notNowButton};
}

} // namespace hearts
