#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/ListenerGroup.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/GlobalSettingsManager.h"
#include "ui/DesignSelectorBase.h"

#include <functional>
#include <vector>

namespace hearts {

// The settings screen: it shows the stored settings in its controls and reports the user's changes;
// the handlers that write the settings are the UI manager's, bound once after the controls have been
// given their first values (so setting those raises nothing). It also opens its three pages: the
// rules, the lifetime statistics and the list of names. Its row of screen-design switches reports the
// design the player picks; the UI manager decides what follows.
class SettingsPanelControllerUI : public engine::Component {
public:
    // Scene-set.
    engine::Ref<engine::Text> matchScoresText;
    engine::Ref<engine::Button> matchScoresButton;
    engine::Ref<engine::Toggle> jackOfDiamondsToggle;
    engine::Ref<engine::Toggle> shootTheMoonToggle;
    engine::Ref<engine::Toggle> soundsToggle;
    engine::Ref<engine::Toggle> confirmCardSelectionToggle;
    engine::Ref<engine::Toggle> slowCardAnimationToggle;
    engine::Ref<engine::Object> rulesPanel;
    engine::Ref<engine::Object> statisticsPanel;
    engine::Ref<engine::Object> playersNamesInfoPanel;
    engine::Ref<engine::Image> backgroundPreviewImage;
    engine::Ref<engine::Image> facesPreviewImage;
    engine::Ref<engine::Image> backsPreviewImage;
    engine::Ref<engine::Button> contactUs;
    engine::Ref<DesignSelectorBase> designSelector; // may be absent

    // Writes the stored values into the controls: match score, sounds, jack of diamonds, shoot the
    // moon, slow card animation, card confirmation.
    void ApplySettigs(const GameplaySettingsManager::Settings& settings);

    using ToggleCallback = std::function<void(bool)>;
    void SubscribeOnJackOfDiamondsToggle(ToggleCallback callback);
    void SubscribeOnShootTheMoonToggle(ToggleCallback callback);
    void SubscribeOnSoundsToggle(ToggleCallback callback);
    void SubscribeOnCardConfirmationToggle(ToggleCallback callback);
    void SubscribeOnSlowCardAnimationToggle(ToggleCallback callback);
    void SubscribeOnMatchScoreButton(std::function<void()> callback);
    void SetMatchScoresValue(int value);
    // Binds `callback` to the design the player picks in the selector.
    void SubscribeOnDesignChanged(std::function<void(GameDesign)> callback);
    // Takes the listed designs out of the selector, sets it up, and hides it when one design is left.
    void InitDesignSelector(const std::vector<GameDesign>& togglesToRemove);
    // Turns the selector to `design` (raises nothing).
    void ActivateSelectorItem(GameDesign design);
    void ActivateDesignSelector(bool active);
    // Unbinds what the Subscribe operations bound.
    void ClearAllListeners();

    void ShowRulesPanel(bool show);
    void ShowStatisticsPanel(bool show);
    void ShowPlayersNamesInfoPanel(bool show);

    void SetCustomItemPreview(engine::Image& image, engine::SpritePtr sprite);
    void OnContactUsButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe(const engine::Ref<engine::Toggle>& toggle, ToggleCallback callback);

    engine::ListenerGroup ownListeners_{this};     // bound when created (contact button)
    engine::ListenerGroup controlListeners_{this}; // bound through the Subscribe operations
};

} // namespace hearts
