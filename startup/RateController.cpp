/*
 * Decides from two stored preferences, the rating and the time of the last refusal, whether the
 * rate prompt may appear. RequestRate asks first and then starts RateShowing, which resets the
 * panel and shows it a frame later. StarPressed stores the rating, and RateButtonPressed reads it
 * back to choose between the store page and a mail.
 */
#include "startup/RateController.h"

#include "engine/Button.h"
#include "engine/Desktop.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "startup/SupportManager.h"

#include <chrono>

namespace hearts {

namespace {

engine::PreferenceStore& Prefs() {
    return engine::PreferenceStore::active();
}

} // namespace

int RateController::RatedStars() const {
    return Prefs().GetInt(kRatedStarsKey, 0);
}

void RateController::SetRatedStars(int value) {
    Prefs().SetInt(kRatedStarsKey, value);
}

void RateController::SetLastDateNotNowPressed(LocalTime value) {
    _lastDateNotNowPresed = value;
    Prefs().SetString(kDateNotNowKey, LocalClock::ToIso(value));
}

bool RateController::IsAbleShowRateDialog() {
    if (RatedStars() >= minimalStarsGoal) {
        return false;
    }
    // Stops a second request while the first still waits for its frame.
    if (_rateShowing.IsRunning()) {
        return false;
    }
    // Not now was never pressed, so there is no delay to wait out.
    if (!Prefs().HasKey(kDateNotNowKey)) {
        return true;
    }
    const std::string stored = Prefs().GetString(kDateNotNowKey);
    const std::optional<LocalTime> date = LocalClock::Parse(stored);
    if (!date) {
        engine::Log::warning("the rate prompt stays hidden: \"" + stored + "\" under " + kDateNotNowKey +
                             " is not a date");
        return false;
    }
    // Fills the member compared below and writes the date back in the current form, so this check
    // also changes the store.
    SetLastDateNotNowPressed(*date);
    // With a delay of 24, a refusal at 20:15 allows the prompt from 20:15 the next day, that
    // moment included.
    return LocalClock::Now() >= _lastDateNotNowPresed + std::chrono::hours(_notNowHoursDelay);
}

engine::Task RateController::RateShowing() {
    co_await engine::NextFrame();
    // Done before the panel is shown, so stars lit on an earlier showing do not appear.
    InitData();
    if (engine::Object* panel = _ratePanel.Get()) {
        panel->SetActive(true);
    }
    _rateShowing = {};
}

void RateController::ShowRateWindow() {
    _rateShowing = StartTask(RateShowing());
}

void RateController::RequestRate() {
    if (IsAbleShowRateDialog()) {
        ShowRateWindow();
    }
}

// Resets only what is seen; the stored rating stays.
void RateController::InitData() {
    ActivateRateButton(false);
    for (auto& star : _starImages) {
        if (engine::Image* image = star.Get()) {
            image->sprite = _notActiveStarSprite;
        }
    }
}

void RateController::ActivateRateButton(bool active) {
    if (engine::Button* button = _rateButton.Get()) {
        button->interactable = active;
    }
    if (engine::Text* text = _rateButtonText.Get()) {
        engine::Color c = _notActiveRateButtonColor;
        // Only the opacity changes, by default between 0.45 and 1; the colour itself is the same
        // in both states.
        c.a = active ? 1.0f : _notActiveRateButtonColor.a;
        text->color = c;
    }
}

void RateController::StarPressed(int id) {
    // Ids start at 0: the fourth star has id 3 and stores 4, which reaches minimalStarsGoal.
    SetRatedStars(id + 1);
    if (engine::Button* button = _rateButton.Get(); button && !button->interactable) {
        ActivateRateButton(true);
    }
    for (std::size_t i = 0; i < _starImages.size(); ++i) {
        if (engine::Image* image = _starImages[i].Get()) {
            // Every star is set again, so a lower press also puts stars out: id 1 after id 3
            // leaves two lit.
            image->sprite = static_cast<int>(i) <= id ? _activeStarSprite : _notActiveStarSprite;
        }
    }
}

void RateController::HidePanel() {
    if (engine::Object* panel = _ratePanel.Get()) {
        panel->SetActive(false);
    }
}

void RateController::NotNowButtonPressed() {
    HidePanel();
    SetLastDateNotNowPressed(LocalClock::Now());
}

void RateController::RateButtonPressed() {
    HidePanel();
    if (RatedStars() >= minimalStarsGoal) {
        engine::Desktop::Current().OpenURL(_googlePlayStoreUrl);
    } else if (SupportManager* support = SupportManager::Instance()) {
        support->SendMail(emailHeader);
    }
}

} // namespace hearts
