#pragma once
// App-wide notifications and requests: pause/resume, focus, quit, target frame rate, hurried frames.
// The backend raises the notifications; game code listens and may ask to quit.

#include "engine/Event.h"

namespace engine {

class Application {
public:
    // true when the app goes to the background (minimised), false when it comes back.
    static Event<bool>& OnPause();
    static Event<bool>& OnFocus();
    // Raised once when a clean quit begins, before the scenes are torn down.
    static Event<>& OnQuit();

    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }

    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Asks that the next frame come at once instead of at the frame rate: for a frame whose work waits
    // only on what is at hand (files read, a scene built), frame by frame. Asked for again each frame;
    // the backend takes the request when it paces the next frame (see FramePacer).
    static void HurryNextFrame() { hurryNextFrame_ = true; }
    static bool TakeHurryRequest() {
        const bool hurried = hurryNextFrame_;
        hurryNextFrame_ = false;
        return hurried;
    }

    static bool IsPaused() { return paused_; }
    static bool IsFocused() { return focused_; }
    // Backend side: raise the notifications (only on a change).
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();

    // Back to the start state (tests, or a second run in one process).
    static void Reset();

private:
    static inline bool quitRequested_ = false;
    static inline bool paused_ = false;
    static inline bool focused_ = true;
    static inline bool quitNotified_ = false;
    static inline int targetFrameRate_ = 60;
    static inline bool hurryNextFrame_ = false;
};

} // namespace engine
