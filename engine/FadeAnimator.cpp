/*
 * Fades a CanvasGroup's alpha over successive updates. SetBool on "Enable" only picks the
 * direction and the starting level; Update then moves level_, writes it to the group and raises
 * the matching event at the end. Other names are merely stored for GetBool.
 */
#include "engine/FadeAnimator.h"

#include "engine/CanvasGroup.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

CanvasGroup* FadeAnimator::Group() {
    if (!group) {
        group = GetComponent<CanvasGroup>();
    }
    return group.Get();
}

void FadeAnimator::Awake() {
    Group();
}

void FadeAnimator::SetBool(std::string_view name, bool value) {
    if (name != kEnable) {
        for (auto& [key, v] : others_) {
            if (key == name) {
                v = value;
                return;
            }
        }
        others_.emplace_back(std::string(name), value);
        return;
    }
    if (value == enable_) {
        return;
    }
    enable_ = value;
    CanvasGroup* g = Group();
    // Only a fade from rest picks a new start; a reversal midway keeps level_, so turning at 0.6
    // goes on from 0.6.
    if (state_ == State::Idle) {
        level_ = value ? 0.0f : (g ? g->alpha : 1.0f);
        if (g) {
            g->alpha = level_;
        }
    }
    // A panel on its way out takes no more input (no press, no keyboard focus); showing it again
    // gives back what it had.
    if (g && !value && g->interactable) {
        g->interactable = false;
        madeUninteractable_ = true;
    } else if (g && value && madeUninteractable_) {
        g->interactable = true;
        madeUninteractable_ = false;
    }
    state_ = value ? State::FadingIn : State::FadingOut;
}

bool FadeAnimator::GetBool(std::string_view name) const {
    if (name == kEnable) {
        return enable_;
    }
    for (const auto& [key, v] : others_) {
        if (key == name) {
            return v;
        }
    }
    return false;
}

void FadeAnimator::Update() {
    if (state_ == State::Idle) {
        return;
    }
    const Clock& clock = GetWorld().GetClock();
    const float dt = static_cast<float>(unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
    const bool in = state_ == State::FadingIn;
    const float duration = in ? fadeInDuration : fadeOutDuration;
    // With a duration of 0.25, a dt of 0.05 moves the level by 0.2; a duration of zero or less
    // finishes in one update.
    const float step = duration > 0 ? dt / duration : 1.0f;
    level_ = in ? std::min(1.0f, level_ + step) : std::max(0.0f, level_ - step);
    if (CanvasGroup* g = Group()) {
        g->alpha = level_;
    }
    if ((in && level_ >= 1) || (!in && level_ <= 0)) {
        // Idle is set before the event, so a listener that calls SetBool starts a fresh fade that
        // nothing here overwrites.
        state_ = State::Idle;
        (in ? onShowingFinished : onHidingFinished).Invoke();
    }
}

void FadeAnimator::OnDisable() {
    // madeUninteractable_ stays set, so the next fade in can still give input back.
    state_ = State::Idle;
    enable_ = false;
}

} // namespace engine
