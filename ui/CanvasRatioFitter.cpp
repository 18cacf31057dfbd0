/*
 * Sets the canvas's match once at start, 1 on a tablet and 0 on a phone; without a canvas it does
 * nothing.
 */
#include "ui/CanvasRatioFitter.h"

#include "ui/DeviceOrientationHandler.h"

namespace hearts {

void CanvasRatioFitter::Start() {
    if (engine::Canvas* canvas = canvasScaler.Get()) {
        canvas->matchWidthOrHeight = DeviceOrientationHandler::CurrentIsTablet() ? 1.0f : 0.0f;
    }
}

} // namespace hearts
