/*
 * Connects two static GameManager events to this scene's panel and rate prompt. The first-load
 * event carries a continuation, which is kept in the panel's click handler and runs once the
 * player clicks.
 */
#include "startup/StartupFlowControllerUI.h"

#include "engine/Object.h"
#include "startup/DummyPanelController.h"
#include "startup/GameManager.h"

namespace hearts {

void StartupFlowControllerUI::Awake() {
    firstLoadId_ = GameManager::onFirstLoad.Add(
        this, [this](std::function<void()> continuation) { OnFirstLoad(std::move(continuation)); });
    rateId_ = GameManager::onRequestRate.Add(this, [this] { OnRequestRate(); });
}

void StartupFlowControllerUI::OnDestroy() {
    GameManager::onFirstLoad.Remove(firstLoadId_);
    GameManager::onRequestRate.Remove(rateId_);
    if (DummyPanelController* panel = dummyPanelController.Get()) {
        panel->UnsubsribeFromOnClick();
    }
}

void StartupFlowControllerUI::OnFirstLoad(std::function<void()> continuation) {
    DummyPanelController* panel = dummyPanelController.Get();
    // Without a panel no click can come, so the continuation runs at once; otherwise the caller
    // would wait for ever.
    if (!panel) {
        if (continuation) {
            continuation();
        }
        return;
    }
    panel->GetObject().SetActive(true);
    // The handler holds a Ref and looks the panel up again at the click, because the panel may be
    // gone by then. The continuation runs in either case.
    engine::Ref<DummyPanelController> ref(panel);
    panel->SubscribeOnClick([ref, continuation = std::move(continuation)] {
        if (DummyPanelController* p = ref.Get()) {
            p->UnsubsribeFromOnClick();
            p->GetObject().SetActive(false);
        }
        if (continuation) {
            continuation();
        }
    });
}

void StartupFlowControllerUI::OnRequestRate() {
    if (requestRate) {
        requestRate();
    }
}

} // namespace hearts
