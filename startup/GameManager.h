#pragma once
// The game scene's start: 60 frames a second; on its first frame either the start panel, with the
// game clock held at 0 until the panel's OK, or (on the second launch) the rate request; on the first
// launch the remotely chosen card-back style ("color_style"). It also switches the screen design
// and quits the app.
//
// One per game scene (scene-local: removed before a design switch, so the new scene makes a new
// one and its start runs again). Listeners of the two static events are the game screen's start-up
// UI (the start panel) and whoever shows the rate prompt. Main thread only.

#include "engine/Event.h"
#include "persistence/GlobalSettingsManager.h"
#include "persistence/ILocalSingleton.h"
#include "persistence/Singleton.h"

#include <functional>
#include <string_view>

namespace hearts {

class GameManager : public Singleton<GameManager>, public ILocalSingleton {
public:
    using Continuation = std::function<void()>;

    // The listener shows the start panel and calls the continuation when it is dismissed.
    static inline engine::Event<Continuation> onFirstLoad;
    // Raised on the second launch instead of the start panel.
    static inline engine::Event<> onRequestRate;

    // Stores `designs` and loads its scene at the end of this frame, after the scene-local services
    // (this one too) are removed.
    void ChangeDesign(GameDesign designs);
    void QuitGame();

    bool IsFirstLoad() const { return isFirstLoad; }

    // The card-back style number of the remote "color_style" text: a decimal integer, 0 for anything else.
    static int ColorStyleFromText(std::string_view text);

protected:
    void Start() override;

private:
    void ApplyColorStyle();

    bool isFirstLoad = true;
};

} // namespace hearts
