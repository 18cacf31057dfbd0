#pragma once
// The one component of the game screen that turns the match's events into panels.
//
// The match (controller, round, trick, human player) never touches a panel: it raises static events,
// and those that carry a continuation wait, frame by frame, until it has been called. The UI manager
// shows the matching panel, waits for the user or for the panel's fade, and then calls the
// continuation. Nothing else answers the match's events.
//
// Lifetime: it binds every handler when it is created and unbinds them when it is destroyed; the
// handlers are also owned by it, so the static events of the core classes never reach a UI manager
// (or panels) of a scene that is gone. It keeps no state of its own: what a handler must remember
// until the user answers (a continuation, a rename request) is captured by the callback it binds.
// Panels and notices are references to objects of the same scene, set by the scene builder.

#include "core/Hearts.h"
#include "core/Human.h"
#include "core/Player.h"
#include "core/rules/CardTypes.h"
#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "persistence/GlobalSettingsManager.h"
#include "ui/ChangeDesignWindowBase.h"
#include "ui/ChangePlayerNameControllerUI.h"
#include "ui/CustomizationPanelBase.h"
#include "ui/EndHandPanelControllerUI.h"
#include "ui/HeartsBrokenPanelControllerUI.h"
#include "ui/PlayerNamesInfoPanelControllerUI.h"
#include "ui/SaveFailedNoticeUI.h"
#include "ui/ScoresPanelControllerUI.h"
#include "ui/SelectThreeCardsPanelUI.h"
#include "ui/SettingsPanelControllerUI.h"
#include "ui/ShareNoticePanelUI.h"
#include "ui/ShootTheMoonPanelControllerUI.h"
#include "ui/WinLosePanelControllerUI.h"

#include <functional>
#include <memory>
#include <string>

namespace hearts {

class UIManager : public engine::Component {
public:
    using Continuation = std::function<void()>;

    // Scene-set references (the UI manager creates and destroys none of them).
    engine::Ref<SelectThreeCardsPanelUI> selectThreeCardsPanel;
    engine::Ref<EndHandPanelControllerUI> endHandPanelControll;
    engine::Ref<WinLosePanelControllerUI> winLosePanelControll;
    engine::Ref<ShootTheMoonPanelControllerUI> shootTheMoonPanelControll;
    // Told when the save file could not be written.
    engine::Ref<SaveFailedNoticeUI> saveFailedNotice;
    engine::Ref<HeartsBrokenPanelControllerUI> heartsBrokenPanelControll;
    engine::Ref<ScoresPanelControllerUI> scoresPanelController;
    engine::Ref<SettingsPanelControllerUI> settingsPanelController;
    engine::Ref<engine::Object> quitPanel;
    engine::Ref<ChangePlayerNameControllerUI> changePlayerNamePanelController;
    engine::Ref<PlayerNamesInfoPanelControllerUI> playerNamesInfoPanelController;
    engine::Ref<CustomizationPanelBase> customizationPanelController; // may be absent
    // Appended to the share text.
    std::string storePageLink = "https://hearts.example/app";
    // Takes the screenshot of a share and calls back with the saved picture's path (the scene sets it
    // to the start-up layer's ScreenshotMaker); without it a share is only logged.
    std::function<engine::Task(std::function<void(const std::string&)>)> captureScreenshot;
    // Says where a shared screenshot went (optional).
    engine::Ref<ShareNoticePanelUI> shareNotice;
    // Asks before the screen design is switched.
    engine::Ref<ChangeDesignWindowBase> changeDesignWindow;
    // Stores a design and loads its scene (the scene sets it to the game manager's ChangeDesign).
    std::function<void(GameDesign)> changeDesign;

    // Bound in the scene to buttons of the game screen.
    void ShowScoresPanel();
    void HideScoresPanel();
    void ShowSettingsPanel();
    void HideSettingsPanel();
    void ShowCustomizationPanel();
    void HideCustomizationPanel();

    // Handlers of the match's events (public so a scene or a test can drive them directly).
    void ShowPassCardsPanel(Human* player, PassingCardsDirection direction);
    void PassCardsSubmitted();
    void OnSelect3CardsHiddingFinished();
    void OnShootTheMoon(Continuation continuation);
    void OnHeartsBroken(Continuation continuation);
    void OnEditName(Player* sender, const EditNameEventArgs& args);
    void OnPlayerNameChangePanelHidingFinished();
    // The device's back key: opens the quit panel.
    void OnBackKey();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRoundEndedEvent(std::shared_ptr<Hearts::Data> data, Continuation continuation);
    void OnGameWin(std::shared_ptr<Hearts::Data> data, Continuation continuation);
    void OnGameLose(std::shared_ptr<Hearts::Data> data, Continuation continuation);
    void ShowWinLosePanel(const std::shared_ptr<Hearts::Data>& data, Continuation continuation);
    void ShareData(bool win);
    void OnWinLosePanelHidingFinished();
    void SelectedPassingCardsCountChanged(int count);
    void EndHandPanelHiddingFinished();
    void OnStatsUpdated(const std::shared_ptr<Hearts::Data>& data);
    void InitSettingsPanel();
    void InitDesignSelector();
    void OnDesignChangedSettings(GameDesign design);
    void OnChangeDesignAnswered(GameDesign design, bool change);

    engine::ListenerGroup listeners_{this};
};

} // namespace hearts
