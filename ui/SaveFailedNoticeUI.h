#pragma once
// The notice that the game could not be saved (the disk is full, the folder went read-only): it
// fades in, stays long enough to be read, and fades out. The debug log has the reason.

#include "engine/Task.h"
#include "ui/FadeInOutPanel.h"

namespace hearts {

class SaveFailedNoticeUI : public FadeInOutPanel {
public:
    // How long the notice stays fully shown.
    float readingSeconds = 4.0f;

    // Activates the notice and runs it once through.
    void Tell();

private:
    engine::Task ShowAndHide();
};

} // namespace hearts
