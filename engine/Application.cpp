/*
 * Owns the app-wide events and raises them from the backend's notifications, dropping repeats of a
 * state already known. The state is stored before its event is raised, so a listener that asks for
 * it sees the new value.
 */
#include "engine/Application.h"

namespace engine {

Event<bool>& Application::OnPause() {
    static Event<bool> e;
    return e;
}

Event<bool>& Application::OnFocus() {
    static Event<bool> e;
    return e;
}

Event<>& Application::OnQuit() {
    static Event<> e;
    return e;
}

void Application::NotifyPause(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    OnPause().Invoke(paused);
}

void Application::NotifyFocus(bool focused) {
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    OnFocus().Invoke(focused);
}

void Application::NotifyQuit() {
    if (quitNotified_) {
        return;
    }
    quitNotified_ = true;
    // A quit begun by the backend also counts as requested, just as if Quit() had been called.
    quitRequested_ = true;
    OnQuit().Invoke();
}

// Listeners are dropped along with the state, so whoever still needs these events must subscribe
// again.
void Application::Reset() {
    quitRequested_ = false;
    paused_ = false;
    focused_ = true;
    quitNotified_ = false;
    targetFrameRate_ = 60;
    hurryNextFrame_ = false;
    OnPause().Clear();
    OnFocus().Clear();
    OnQuit().Clear();
}

} // namespace engine
