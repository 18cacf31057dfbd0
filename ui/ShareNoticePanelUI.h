#pragma once
// The notice after a share: says where the screenshot was saved. It fades in, stays for
// `secondsShown` (real time) and fades out; a new message while it is up restarts its time.
// Takes no taps.

#include "engine/Ref.h"
#include "engine/Text.h"
#include "ui/FadeInOutPanel.h"

#include <string>

namespace hearts {

class ShareNoticePanelUI : public FadeInOutPanel {
public:
    engine::Ref<engine::Text> messageText; // scene-set
    float secondsShown = 4;

    void ShowMessage(const std::string& message);

protected:
    void Awake() override;

private:
    engine::Task HideLater();
    engine::TaskHandle hiding_;
};

} // namespace hearts
