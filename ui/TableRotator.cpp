/*
 * Multiplies a 90 degree turn about z onto the rectangle's existing rotation in Awake, provided an
 * orientation handler already exists and reports something other than portrait.
 */
#include "ui/TableRotator.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "ui/DeviceOrientationHandler.h"

namespace hearts {

void TableRotator::Awake() {
    engine::Transform& rect = GetTransform();
    const DeviceOrientationHandler* handler = DeviceOrientationHandler::Existing();
    if (rect.IsRect() && handler && handler->CurrentOrientation() != engine::ScreenOrientation::Portrait) {
        rect.SetLocalRotation(rect.LocalRotation() * engine::Quat::AngleAxis(90, {0, 0, 1}));
    }
}

} // namespace hearts
