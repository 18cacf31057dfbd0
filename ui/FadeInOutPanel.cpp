/*
 * Turns Show, Hide and Toggle into a fade, and the end of the fade into showingFinished or
 * hidingFinished. With an animator the end comes back through the listeners hooked in Awake;
 * without one SetEnable sets the opacity and reports the end itself, before it returns. SaveState
 * comes last in each, as a hook for derived panels.
 */
#include "ui/FadeInOutPanel.h"

#include "engine/Object.h"

namespace hearts {

namespace {
constexpr const char* kEnableParameter = "Enable";
}

void FadeInOutPanel::Awake() {
    cg = GetComponent<engine::CanvasGroup>();
    if (!cg && animator && animator->group) {
        cg = animator->group; // the fade drives the group of a part of the panel (its window)
    }
    if (auto* group = cg.Get()) {
        group->alpha = 0;
    }
    if (auto* a = animator.Get()) {
        animatorListeners_.Add(
            a->onShowingFinished, [this] { FadedIn(); }, a);
        animatorListeners_.Add(
            a->onHidingFinished, [this] { OnHidingFinished(); }, a);
    }
}

void FadeInOutPanel::FadedIn() {
    if (holdShownSeconds > 0) {
        StartTask(HoldThenReportShown());
    } else {
        OnShowingFinished();
    }
}

engine::Task FadeInOutPanel::HoldThenReportShown() {
    co_await engine::WaitRealSeconds(holdShownSeconds);
    OnShowingFinished();
}

void FadeInOutPanel::OnDestroy() {
    animatorListeners_.RemoveAll();
}

void FadeInOutPanel::SetEnable(bool value) {
    if (auto* a = animator.Get()) {
        a->SetBool(kEnableParameter, value);
        return;
    }
    // A panel without a fade controller appears and disappears at once.
    if (auto* group = cg.Get()) {
        group->alpha = value ? 1.0f : 0.0f;
    }
    if (value) {
        OnShowingFinished();
    } else {
        OnHidingFinished();
    }
}

void FadeInOutPanel::Show() {
    // Set before the fade is asked for: without an animator showingFinished is raised inside
    // SetEnable, and its listeners may ask IsActive.
    isActive = true;
    SetEnable(true);
    SaveState();
}

void FadeInOutPanel::Hide() {
    isActive = false;
    SetEnable(false);
    SaveState();
}

void FadeInOutPanel::Toggle() {
    isActive = !isActive;
    SetEnable(isActive);
    SaveState();
}

} // namespace hearts
