#pragma once
// Saves the screen as a PNG for sharing: at the end of the frame (once it is completely drawn) the
// picture goes to the data folder + "/" + a new GUID + ".png", and the callback gets that path. A
// picture that cannot be written ends the task before the callback (nothing is shared). Files are
// never deleted: every share leaves one more.
//
// The GUIDs come from their own entropy-seeded generator, so two runs with the same --seed never
// write over each other's screenshots, and a share never changes a seeded game's deals.

#include "engine/Task.h"

#include <functional>
#include <string>

namespace hearts {

class ScreenshotMaker {
public:
    using Callback = std::function<void(const std::string& path)>;

    static engine::Task CaptureScreenshot(Callback callback);
    // Where the next screenshot goes.
    static std::string NewScreenshotPath();
};

} // namespace hearts
