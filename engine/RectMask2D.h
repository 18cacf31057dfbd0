#pragma once

#include "engine/Component.h"

namespace engine {

// Clips everything drawn under its object to the object's rectangle (its bounding box on screen).
// Clicks on the clipped-away parts do not land either. A ScrollRect's viewport clips the same way
// without one.
class RectMask2D : public Component {};

} // namespace engine
