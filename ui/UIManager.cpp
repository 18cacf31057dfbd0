/*
 * Connects the game's events to its panels and the panels' answers back to the game. Awake adds
 * the lasting listeners and Start fills in the settings. Events that carry a Continuation hand
 * over the right to let the match go on: the handler calls it after a button press or a finished
 * notice, or at once when the panel is not set. A typical panel is activated, shown and hidden,
 * and is deactivated only when hidingFinished arrives, where the handlers of that showing are
 * removed too. Callbacks read their panel reference again, as they run later.
 */
#include "ui/UIManager.h"

#include "core/GameServices.h"
#include "core/Round.h"
#include "core/Trick.h"
#include "engine/Desktop.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/SaveManager.h"

#include <algorithm>
#include <vector>

namespace hearts {

namespace {

// Wraps `fn` so that only its first call does anything: a button pressed twice while its panel fades
// out must not hide the panel again or let the match go on twice.
std::function<void()> Once(std::function<void()> fn) {
    // The flag is shared through a pointer because a std::function can be copied, and all copies
    // of the wrapper must agree on whether the call was made.
    auto called = std::make_shared<bool>(false);
    return [fn = std::move(fn), called] {
        if (*called) {
            return;
        }
        *called = true;
        // The flag is already set at this point, so if fn leads back to this wrapper the inner
        // call does nothing. An empty fn is accepted.
        if (fn) {
            fn();
        }
    };
}

template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) {
        c->GetObject().SetActive(active);
    }
}

void LogToggle(const char* name, bool on) {
    // The name gets a suffix for the new state: "sounds" switched off is logged as
    // "sounds_disabled".
    GameServices::Analytics().LogEvent(std::string(name) + (on ? "_enabled" : "_disabled"));
}

} // namespace

void UIManager::Awake() {
    listeners_.Add(Hearts::roundEndedEvent, [this](std::shared_ptr<Hearts::Data> data, Continuation c) {
        OnRoundEndedEvent(std::move(data), std::move(c));
    });
    listeners_.Add(Hearts::gameWinEvent, [this](std::shared_ptr<Hearts::Data> data, Continuation c) {
        OnGameWin(std::move(data), std::move(c));
    });
    listeners_.Add(Hearts::gameLoseEvent, [this](std::shared_ptr<Hearts::Data> data, Continuation c) {
        OnGameLose(std::move(data), std::move(c));
    });
    listeners_.Add(Hearts::statsUpdated,
                   [this](std::shared_ptr<Hearts::Data> data) { OnStatsUpdated(data); });
    listeners_.Add(Trick::heartsBrokenEvent, [this](Continuation c) { OnHeartsBroken(std::move(c)); });
    listeners_.Add(SaveManager::saveFailedEvent, [this] {
        if (auto* notice = saveFailedNotice.Get()) {
            notice->Tell();
        }
    });
    listeners_.Add(Round::shootTheMoonEvent, [this](Continuation c) { OnShootTheMoon(std::move(c)); });
    listeners_.Add(Human::selectedPassingCardsCountChanged,
                   [this](int count) { SelectedPassingCardsCountChanged(count); });
    listeners_.Add(Human::passCardsEvent, [this](Human* player, PassingCardsDirection direction) {
        ShowPassCardsPanel(player, direction);
    });
    listeners_.Add(Human::passCardsSubmittedEvent, [this] { PassCardsSubmitted(); });
    listeners_.Add(Player::onEditName,
                   [this](Player* sender, const EditNameEventArgs& args) { OnEditName(sender, args); });
    // The hidingFinished listeners added from here on stay for the manager's whole life, unlike
    // those added for one showing and removed when it ends.
    if (auto* p = selectThreeCardsPanel.Get()) {
        listeners_.Add(
            p->hidingFinished, [this] { OnSelect3CardsHiddingFinished(); }, p);
    }
    if (auto* p = endHandPanelControll.Get()) {
        listeners_.Add(
            p->hidingFinished, [this] { EndHandPanelHiddingFinished(); }, p);
    }
    if (auto* p = winLosePanelControll.Get()) {
        listeners_.Add(
            p->hidingFinished, [this] { OnWinLosePanelHidingFinished(); }, p);
    }
    if (auto* p = changePlayerNamePanelController.Get()) {
        listeners_.Add(
            p->hidingFinished, [this] { OnPlayerNameChangePanelHidingFinished(); }, p);
    }
    listeners_.Add(engine::EventSystem::OnBackKey(), [this] { OnBackKey(); });
    InitDesignSelector();
}

void UIManager::Start() {
    if (CustomizationPanelBase* customization = customizationPanelController.Get()) {
        customization->InitModifications();
    }
    InitSettingsPanel();
}

void UIManager::OnDestroy() {
    listeners_.RemoveAll();
    // The settings panel and the design window keep their subscriptions outside listeners_, and
    // some of these capture this, so RemoveAll alone would leave them behind.
    if (auto* s = settingsPanelController.Get()) {
        s->ClearAllListeners();
    }
    if (auto* w = changeDesignWindow.Get()) {
        w->UnsubscribeFromSelection();
    }
}

// --- screen design -------------------------------------------------------------------------------

void UIManager::InitDesignSelector() {
    SettingsPanelControllerUI* panel = settingsPanelController.Get();
    if (!panel) {
        return;
    }
    panel->SubscribeOnDesignChanged([this](GameDesign design) { OnDesignChangedSettings(design); });
    // Only target users are offered the other design.
    std::vector<GameDesign> withheld;
    // For NonOrganicTarget the list stays empty and nothing is withheld; every other user type
    // gets a list holding Old.
    if (GlobalSettingsManager::UserType() != UserType::NonOrganicTarget) {
        withheld.push_back(GameDesign::Old);
    }
    panel->InitDesignSelector(withheld);
    panel->ActivateSelectorItem(GlobalSettingsManager::GameDesign());
}

void UIManager::OnDesignChangedSettings(GameDesign design) {
    // Choosing the design already in use needs no confirmation. This also ends the matter if the
    // selector reports a change when it is set back to that design.
    if (design == GlobalSettingsManager::GameDesign()) {
        return;
    }
    ChangeDesignWindowBase* window = changeDesignWindow.Get();
    if (!window) {
        // Nobody can confirm the switch: the selector stays on the design in use.
        OnChangeDesignAnswered(design, false);
        return;
    }
    window->GetObject().SetActive(true);
    // The design is captured by value, so the answer applies to the one that was asked about.
    window->SubscribeOnSelection([this, design](bool change) { OnChangeDesignAnswered(design, change); });
    window->Show();
}

void UIManager::OnChangeDesignAnswered(GameDesign design, bool change) {
    ChangeDesignWindowBase* window = changeDesignWindow.Get();
    if (window) {
        // A question takes one answer. Without this, the handler for this design would still be
        // subscribed when the window asks about another.
        window->UnsubscribeFromSelection();
    }
    // On a yes the switch is left to changeDesign and the window is not hidden here. When
    // changeDesign is empty, a yes is treated like a no.
    if (change && changeDesign) {
        changeDesign(design);
        return;
    }
    if (auto* panel = settingsPanelController.Get()) {
        // The selector may already show the refused design, so it is put back to the one in use.
        panel->ActivateSelectorItem(GlobalSettingsManager::GameDesign());
    }
    if (!window) {
        return;
    }
    // Added before Hide() so that a hide which finishes at once is still heard. The listener
    // removes itself, otherwise each refusal would leave one more behind.
    listeners_.Add(
        window->hidingFinished,
        [this] {
            if (auto* w = changeDesignWindow.Get()) {
                listeners_.Remove(w->hidingFinished);
                w->GetObject().SetActive(false);
            }
        },
        window);
    window->Hide();
}

// --- settings ------------------------------------------------------------------------------------

void UIManager::InitSettingsPanel() {
    SettingsPanelControllerUI* panel = settingsPanelController.Get();
    GameplaySettingsManager* manager = GameplaySettingsManager::Instance();
    if (!panel || !manager) {
        return;
    }
    // The record shares its two nested objects with the manager: the handlers write the live settings.
    const GameplaySettingsManager::Settings settings = manager->GetSettings();
    // The panel is filled in before the handlers are subscribed, so showing the stored values
    // cannot be stored or logged as changes by the player.
    panel->ApplySettigs(settings);

    panel->SubscribeOnJackOfDiamondsToggle([settings](bool on) {
        settings.GameSettings().SetJackOfDiamonds(on);
        LogToggle("jackdiamonds", on);
    });
    panel->SubscribeOnShootTheMoonToggle([settings](bool on) {
        settings.GameSettings().SetShootTheMoon(on);
        LogToggle("shootmoon", on);
    });
    panel->SubscribeOnSoundsToggle([settings](bool on) {
        settings.SoundSettings().SetIsSoundEffectsOn(on);
        LogToggle("sounds", on);
    });
    // The panel is captured as a reference to be asked again at the press, while the settings
    // record is captured by value.
    panel->SubscribeOnMatchScoreButton([settings, ref = engine::Ref<SettingsPanelControllerUI>(panel)] {
        HeartsSettings& game = settings.GameSettings();
        // The next score is worked out and stored first; the panel then shows what MatchScore()
        // reads back, so the display follows the stored value.
        game.SetMatchScore(game.IncreaseMatchScore());
        if (auto* p = ref.Get()) {
            p->SetMatchScoresValue(game.MatchScore());
        }
    });
    panel->SubscribeOnCardConfirmationToggle([settings](bool on) {
        settings.GameSettings().SetConfirmCardSelection(on);
        LogToggle("card_confirm_selection", on);
    });
    panel->SubscribeOnSlowCardAnimationToggle([settings](bool on) {
        settings.GameSettings().SetSlowCardAnimation(on);
        LogToggle("card_slow_animation", on);
    });
}

void UIManager::ShowSettingsPanel() {
    SetActive(settingsPanelController, true);
    GameServices::Analytics().LogEvent("settings_opened");
}

void UIManager::HideSettingsPanel() {
    // Switched off directly, with no Hide() and so no hidingFinished step to wait for, unlike the
    // scores panel.
    SetActive(settingsPanelController, false);
}

// --- scores --------------------------------------------------------------------------------------

void UIManager::ShowCustomizationPanel() {
    if (CustomizationPanelBase* customization = customizationPanelController.Get()) {
        customization->Show();
    }
}

void UIManager::HideCustomizationPanel() {
    if (CustomizationPanelBase* customization = customizationPanelController.Get()) {
        customization->Hide();
    }
}

void UIManager::ShowScoresPanel() {
    if (auto* p = scoresPanelController.Get()) {
        p->GetObject().SetActive(true);
        p->Show();
    }
}

void UIManager::HideScoresPanel() {
    ScoresPanelControllerUI* p = scoresPanelController.Get();
    if (!p) {
        return;
    }
    // The object must stay active until the hide has finished, so it is switched off in this
    // listener. It is added before Hide() and removed after its one use.
    listeners_.Add(
        p->hidingFinished,
        [this] {
            if (auto* panel = scoresPanelController.Get()) {
                panel->GetObject().SetActive(false);
                listeners_.Remove(panel->hidingFinished);
            }
        },
        p);
    p->Hide();
}

void UIManager::OnStatsUpdated(const std::shared_ptr<Hearts::Data>& data) {
    // The panel is updated whether or not it is open, so it has the latest scores when it is next
    // shown.
    if (auto* p = scoresPanelController.Get()) {
        p->UpdateStats(data);
    }
}

// --- hand end and match end ----------------------------------------------------------------------

void UIManager::OnRoundEndedEvent(std::shared_ptr<Hearts::Data> data, Continuation continuation) {
    EndHandPanelControllerUI* panel = endHandPanelControll.Get();
    if (!panel) {
        // Without its panel the match must still go on.
        if (continuation) {
            continuation();
        }
        return;
    }
    panel->SetPlayersInfo(data);
    panel->GetObject().SetActive(true);
    // The continuation runs right after Hide() is called and does not wait for the panel to finish
    // hiding. The button may therefore still be there while the match goes on, which is why Once
    // guards the whole handler.
    panel->SubscribeOnContinueButton(Once([this, continuation = std::move(continuation)] {
        if (auto* p = endHandPanelControll.Get()) {
            p->Hide();
        }
        if (continuation) {
            continuation();
        }
    }));
    panel->Show();
}

void UIManager::EndHandPanelHiddingFinished() {
    if (auto* p = endHandPanelControll.Get()) {
        // Each hand subscribes its own continuation. Dropping it here keeps a finished hand's
        // handler off the button when the panel opens again.
        p->UnsubscribeFromContinueButton();
        p->GetObject().SetActive(false);
    }
}

void UIManager::OnGameWin(std::shared_ptr<Hearts::Data> data, Continuation continuation) {
    // The result and its share text are set before the common part opens the panel. If the panel
    // is missing, ShowWinLosePanel still lets the match go on.
    if (auto* p = winLosePanelControll.Get()) {
        p->SetWin();
        p->SubscribeOnShareButton([this] { ShareData(true); });
    }
    ShowWinLosePanel(data, std::move(continuation));
}

void UIManager::OnGameLose(std::shared_ptr<Hearts::Data> data, Continuation continuation) {
    if (auto* p = winLosePanelControll.Get()) {
        p->SetLose();
        p->SubscribeOnShareButton([this] { ShareData(false); });
    }
    ShowWinLosePanel(data, std::move(continuation));
}

void UIManager::ShowWinLosePanel(const std::shared_ptr<Hearts::Data>& data, Continuation continuation) {
    WinLosePanelControllerUI* panel = winLosePanelControll.Get();
    if (!panel) {
        if (continuation) {
            continuation();
        }
        return;
    }
    // As with the hand's end panel, the match goes on while this one is still hiding, and a second
    // press does nothing.
    panel->SubscribeOnPlayAgainButton(Once([this, continuation = std::move(continuation)] {
        if (auto* p = winLosePanelControll.Get()) {
            p->Hide();
        }
        if (continuation) {
            continuation();
        }
    }));
    panel->SetPlayersInfo(data);
    panel->GetObject().SetActive(true);
    panel->Show();
}

void UIManager::OnWinLosePanelHidingFinished() {
    if (auto* p = winLosePanelControll.Get()) {
        p->UnsubscribeFromPlayAgainButton();
        // The share handler has win or lose built in, so it must go before the next match end
        // subscribes its own.
        p->UnsubscribeFromShareButton();
        p->GetObject().SetActive(false);
    }
}

void UIManager::ShareData(bool win) {
    const std::string title = win ? "I WIN this game." : "I lose this game.";
    const std::string text =
        (win ? "You can try to win too. " : "Maybe you can try to win. ") + storePageLink;
    // Without a screenshot function the request is only logged: no file, no clipboard and no
    // notice.
    if (!captureScreenshot) {
        engine::Log::info("Share requested: " + title + " " + text);
        return;
    }
    // The desktop's share sheet: the picture's path on the clipboard and the picture in the desktop's
    // viewer, with a notice saying where it is. The match does not wait.
    StartTask(captureScreenshot([this, title, text](const std::string& path) {
        engine::Log::info("Share path:" + path);
        engine::Log::info("Share: " + title + " " + text);
        engine::IDesktop& desktop = engine::Desktop::Current();
        // The result is kept because the notice mentions the clipboard only when the copy
        // succeeded.
        const bool copied = desktop.SetClipboardText(path);
        desktop.OpenFile(path);
        if (ShareNoticePanelUI* notice = shareNotice.Get()) {
            // The folder and the file on lines of their own: a long path has no spaces to wrap at.
            const std::size_t slash = path.find_last_of('/');
            // The slash stays with the folder: "/pics/shots/a.png" becomes "/pics/shots/" and
            // "a.png" on the next line. A path without a slash is shown whole.
            const std::string where =
                slash == std::string::npos ? path : path.substr(0, slash + 1) + "\n" + path.substr(slash + 1);
            notice->ShowMessage("Screenshot saved in\n" + where +
                                (copied ? "\nIts path is on the clipboard." : ""));
        }
    }));
}

// --- passing -------------------------------------------------------------------------------------

void UIManager::ShowPassCardsPanel(Human* player, PassingCardsDirection direction) {
    GameServices::Sound().Play("show_pass_panel");
    SelectThreeCardsPanelUI* panel = selectThreeCardsPanel.Get();
    // The callbacks below run after this call has returned, so they ask this reference again
    // instead of keeping the raw pointer.
    engine::Ref<Human> human(player);
    if (!panel) {
        // With no panel there will be no showingFinished to allow the selection, so it is allowed
        // at once; otherwise the player could never pick cards to pass.
        if (human) {
            human->SetIsSelectingAllowed(true);
        }
        return;
    }
    panel->GetObject().SetActive(true);
    // Cards can be picked only once the panel has faded in.
    listeners_.Add(
        panel->showingFinished,
        [human] {
            if (Human* h = human.Get()) {
                h->SetIsSelectingAllowed(true);
            }
        },
        panel);
    // Submitting goes to the human, not to the panel. The panel is hidden by PassCardsSubmitted,
    // when the event comes back that the cards were submitted.
    panel->SubscribeOnSubmit([human] {
        if (Human* h = human.Get()) {
            h->SubmitSelectedCards();
        }
    });
    panel->SetText(direction);
    panel->Show();
}

void UIManager::SelectedPassingCardsCountChanged(int count) {
    if (auto* p = selectThreeCardsPanel.Get()) {
        // Exactly three cards make a pass, so going back from 3 to 2 hides the button again.
        if (count == 3) {
            p->ShowSwapButton();
        } else {
            p->HideSwapButton();
        }
    }
}

void UIManager::PassCardsSubmitted() {
    if (auto* p = selectThreeCardsPanel.Get()) {
        p->Hide();
    }
}

void UIManager::OnSelect3CardsHiddingFinished() {
    if (auto* p = selectThreeCardsPanel.Get()) {
        // This listener and the submit handler belong to one human's request. If they stayed, the
        // next showing would call them as well as its own. The swap button is hidden so that the
        // panel opens without it next time.
        listeners_.Remove(p->showingFinished);
        p->UnsubscribeFromSubmit();
        p->HideSwapButton();
        p->GetObject().SetActive(false);
    }
}

// --- notices -------------------------------------------------------------------------------------

void UIManager::OnHeartsBroken(Continuation continuation) {
    HeartsBrokenPanelControllerUI* notice = heartsBrokenPanelControll.Get();
    if (!notice) {
        if (continuation) {
            continuation();
        }
        return;
    }
    // The match waits until the notice has been shown in full. Once keeps a repeated
    // showingFinished from letting it go on a second time.
    listeners_.Add(notice->showingFinished, Once([this, continuation = std::move(continuation)] {
                       if (auto* n = heartsBrokenPanelControll.Get()) {
                           listeners_.Remove(n->showingFinished);
                           // Removed at once, without a fade out.
                           n->GetObject().SetActive(false);
                       }
                       // Called after the notice is switched off and its listener removed, so a
                       // continuation that raises the same notice again finds it ready and is not
                       // undone by this cleanup.
                       if (continuation) {
                           continuation();
                       }
                   }),
                   notice);
    // The listener is already in place here, so a notice that finishes showing at once cannot
    // leave the match waiting.
    notice->GetObject().SetActive(true);
    notice->Show();
}

void UIManager::OnShootTheMoon(Continuation continuation) {
    ShootTheMoonPanelControllerUI* notice = shootTheMoonPanelControll.Get();
    if (!notice) {
        if (continuation) {
            continuation();
        }
        return;
    }
    // This notice takes two steps: the end of showing starts the hide, and the end of hiding
    // cleans up and lets the match go on.
    listeners_.Add(
        notice->showingFinished,
        [this] {
            if (auto* n = shootTheMoonPanelControll.Get()) {
                n->Hide();
            }
        },
        notice);
    // The continuation waits for the hide to finish, unlike the end panels, where it runs as soon
    // as the button is pressed.
    listeners_.Add(notice->hidingFinished, Once([this, continuation = std::move(continuation)] {
                       if (auto* n = shootTheMoonPanelControll.Get()) {
                           // Both listeners are removed together at the end of the cycle, so the
                           // next moon shot starts with one of each.
                           listeners_.Remove(n->showingFinished);
                           listeners_.Remove(n->hidingFinished);
                           n->GetObject().SetActive(false);
                       }
                       if (continuation) {
                           continuation();
                       }
                   }),
                   notice);
    notice->GetObject().SetActive(true);
    notice->Show();
}

// --- names ---------------------------------------------------------------------------------------

void UIManager::OnEditName(Player* sender, const EditNameEventArgs& args) {
    (void)sender;
    ChangePlayerNameControllerUI* panel = changePlayerNamePanelController.Get();
    // Without a panel the request is dropped and its callback is not called, so the name stays as
    // it is.
    if (!panel) {
        return;
    }
    // One rename at a time: an answer must never reach the request of another seat.
    listeners_.Remove(panel->onNameChanged);
    listeners_.Remove(panel->onFinishEditing);

    panel->UpdateView(args.PlayerPosition, args.CurrentName);
    // The arguments are copied into the listener because args is a reference that may not outlive
    // this call. A new name goes to the asker's callback first, then the panel starts hiding and
    // the names list takes it for the same seat.
    listeners_.Add(
        panel->onNameChanged,
        [this, args](const std::string& name) {
            if (args.callback) {
                args.callback(name);
            }
            if (auto* p = changePlayerNamePanelController.Get()) {
                p->Hide();
            }
            if (auto* list = playerNamesInfoPanelController.Get()) {
                list->SetName(args.PlayerPosition, name);
            }
            if (auto* p = changePlayerNamePanelController.Get()) {
                // Either answer ends the request, so both listeners go. A finish reported after
                // the new name then has no handler left here.
                listeners_.Remove(p->onNameChanged);
                listeners_.Remove(p->onFinishEditing);
            }
        },
        panel);
    // Closing without a new name: the panel hides and the callback is not called.
    listeners_.Add(
        panel->onFinishEditing,
        [this] {
            if (auto* p = changePlayerNamePanelController.Get()) {
                p->Hide();
                listeners_.Remove(p->onNameChanged);
                listeners_.Remove(p->onFinishEditing);
            }
        },
        panel);
    panel->GetObject().SetActive(true);
    panel->Show();
}

void UIManager::OnPlayerNameChangePanelHidingFinished() {
    // Both ways of closing only start the hide; the object is switched off here once that has
    // finished.
    SetActive(changePlayerNamePanelController, false);
}

// --- back key ------------------------------------------------------------------------------------

void UIManager::OnBackKey() {
    // The key only opens the quit panel. Pressing it again leaves the panel open, as nothing here
    // closes it.
    if (engine::Object* panel = quitPanel.Get()) {
        panel->SetActive(true);
    }
}

} // namespace hearts
