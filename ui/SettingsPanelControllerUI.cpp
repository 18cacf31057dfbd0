/*
 * Stands between the scene's controls and the code that stores the settings: values come in
 * through ApplySettigs and the setters, and the user's changes go out through callbacks given to
 * the Subscribe methods. Two listener groups keep the bindings apart, so the callers' callbacks
 * can be dropped while the contact button stays bound until destruction. Scene references are
 * looked up at each use, and a missing control makes its call do nothing.
 */
#include "ui/SettingsPanelControllerUI.h"

#include "engine/Log.h"

#include <string>

namespace hearts {

namespace {

void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool value) {
    if (auto* t = toggle.Get()) {
        // Set silently, so showing a stored value does not come back through onValueChanged as if
        // the user had changed it.
        t->SetIsOnWithoutNotify(value);
    }
}

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (auto* o = object.Get()) {
        o->SetActive(active);
    }
}

} // namespace

void SettingsPanelControllerUI::Awake() {
    if (auto* b = contactUs.Get()) {
        ownListeners_.Add(
            b->onClick, [this] { OnContactUsButtonClicked(); }, b);
    }
}

void SettingsPanelControllerUI::OnDestroy() {
    ownListeners_.RemoveAll();
}

void SettingsPanelControllerUI::ApplySettigs(const GameplaySettingsManager::Settings& settings) {
    // The settings are only read here; changes travel back through the subscribed callbacks.
    HeartsSettings& game = settings.GameSettings();
    SetMatchScoresValue(game.MatchScore());
    SetToggle(soundsToggle, settings.SoundSettings().isSoundEffectsOn);
    SetToggle(jackOfDiamondsToggle, game.JackOfDiamonds());
    SetToggle(shootTheMoonToggle, game.ShootTheMoon());
    SetToggle(slowCardAnimationToggle, game.SlowCardAnimation());
    SetToggle(confirmCardSelectionToggle, game.ConfirmCardSelection());
}

// The shared path of the toggle subscriptions. The callback is moved into the listener, and the
// binding joins controlListeners_, so ClearAllListeners removes it. If the scene has no such
// toggle, the callback is dropped.
void SettingsPanelControllerUI::Subscribe(const engine::Ref<engine::Toggle>& toggle,
                                          ToggleCallback callback) {
    if (auto* t = toggle.Get()) {
        controlListeners_.Add(
            t->onValueChanged,
            [callback = std::move(callback)](bool value) {
                if (callback) {
                    callback(value);
                }
            },
            t);
    }
}

void SettingsPanelControllerUI::SubscribeOnJackOfDiamondsToggle(ToggleCallback callback) {
    Subscribe(jackOfDiamondsToggle, std::move(callback));
}

void SettingsPanelControllerUI::SubscribeOnShootTheMoonToggle(ToggleCallback callback) {
    Subscribe(shootTheMoonToggle, std::move(callback));
}

void SettingsPanelControllerUI::SubscribeOnSoundsToggle(ToggleCallback callback) {
    Subscribe(soundsToggle, std::move(callback));
}

void SettingsPanelControllerUI::SubscribeOnCardConfirmationToggle(ToggleCallback callback) {
    Subscribe(confirmCardSelectionToggle, std::move(callback));
}

void SettingsPanelControllerUI::SubscribeOnSlowCardAnimationToggle(ToggleCallback callback) {
    Subscribe(slowCardAnimationToggle, std::move(callback));
}

// A press carries no value and does not touch the label; the callback's side decides the next
// score and shows it through SetMatchScoresValue.
void SettingsPanelControllerUI::SubscribeOnMatchScoreButton(std::function<void()> callback) {
    if (auto* b = matchScoresButton.Get()) {
        controlListeners_.Add(
            b->onClick,
            [callback = std::move(callback)] {
                if (callback) {
                    callback();
                }
            },
            b);
    }
}

void SettingsPanelControllerUI::SetMatchScoresValue(int value) {
    if (auto* t = matchScoresText.Get()) {
        t->text = std::to_string(value);
    }
}

void SettingsPanelControllerUI::SubscribeOnDesignChanged(std::function<void(GameDesign)> callback) {
    if (DesignSelectorBase* selector = designSelector.Get()) {
        controlListeners_.Add(
            selector->designSelectedEvent,
            [callback = std::move(callback)](GameDesign design) {
                if (callback) {
                    callback(design);
                }
            },
            selector);
    }
}

void SettingsPanelControllerUI::InitDesignSelector(const std::vector<GameDesign>& togglesToRemove) {
    DesignSelectorBase* selector = designSelector.Get();
    if (!selector) {
        return;
    }
    // Removal comes before Init and the count, so both see only the designs that remain. For
    // example, three designs with two of them listed leave a count of 1, and the selector is
    // hidden because there is nothing to choose. With more left, its visibility is not changed.
    for (GameDesign design : togglesToRemove) {
        selector->RemoveToggle(design);
    }
    selector->Init();
    if (selector->GetTogglesCount() == 1) {
        ActivateDesignSelector(false);
    }
}

void SettingsPanelControllerUI::ActivateSelectorItem(GameDesign design) {
    if (DesignSelectorBase* selector = designSelector.Get()) {
        selector->ActivateToggle(design);
    }
}

// Switches the selector's whole object, unlike ActivateSelectorItem, which picks one design inside
// it.
void SettingsPanelControllerUI::ActivateDesignSelector(bool active) {
    if (DesignSelectorBase* selector = designSelector.Get()) {
        selector->GetObject().SetActive(active);
    }
}

// Needed before subscribing a second time, as new bindings are added to the old ones. The contact
// button belongs to the other group and keeps working.
void SettingsPanelControllerUI::ClearAllListeners() {
    controlListeners_.RemoveAll();
}

// Switches just this page; the other pages are neither closed nor opened by it.
void SettingsPanelControllerUI::ShowRulesPanel(bool show) {
    SetActive(rulesPanel, show);
}

// A StatisticsPanel on this object rereads its values when it is enabled, so no refresh call is
// needed here.
void SettingsPanelControllerUI::ShowStatisticsPanel(bool show) {
    SetActive(statisticsPanel, show);
}

void SettingsPanelControllerUI::ShowPlayersNamesInfoPanel(bool show) {
    SetActive(playersNamesInfoPanel, show);
}

void SettingsPanelControllerUI::SetCustomItemPreview(engine::Image& image, engine::SpritePtr sprite) {
    // The handle is taken by value and moved, which saves a copy. Keeping the aspect stops a
    // sprite from being stretched to the shape of the preview.
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
}

void SettingsPanelControllerUI::OnContactUsButtonClicked() {
    // The support mail comes with the services of the start-up; until then the button only logs.
    engine::Log::info("Contact Us: the support mail is not available in this build");
}

} // namespace hearts
