#pragma once
// The fade controller of a fading panel, driven like an animator by one bool parameter, "Enable":
// turning it true fades the CanvasGroup's opacity up to 1 and then raises onShowingFinished; turning
// it false fades it down to 0 and then raises onHidingFinished. Setting the parameter to the value it
// already has changes nothing. Reversing a fade midway continues from the current opacity, and the
// interrupted fade raises nothing. A fade in that starts from rest starts from opacity 0. From the
// start of a fade out the group takes no input; the next fade in gives it back.
//
// Fades follow real time by default (a panel still fades in while the game clock is held), and run
// only while the object is active. Deactivating the object stops a running fade (raising nothing) and
// puts "Enable" back to false, as an animator is reset when its object goes inactive.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class CanvasGroup;

class FadeAnimator : public Component {
public:
    static constexpr std::string_view kEnable = "Enable";

    Ref<CanvasGroup> group; // the object's own CanvasGroup when not set
    float fadeInDuration = 0.25f;
    float fadeOutDuration = 0.25f;
    bool unscaledTime = true;
    Event<> onShowingFinished;
    Event<> onHidingFinished;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool IsFading() const { return state_ != State::Idle; }
    FrameWake NextFrameWake() const override {
        return IsFading() ? FrameWake::EveryFrame() : FrameWake::Idle();
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class State { Idle, FadingIn, FadingOut };
    CanvasGroup* Group();

    State state_ = State::Idle;
    bool enable_ = false;
    float level_ = 0;                 // the opacity the running fade has reached
    bool madeUninteractable_ = false; // the fade out turned the group's input off
    std::vector<std::pair<std::string, bool>> others_;
};

} // namespace engine
