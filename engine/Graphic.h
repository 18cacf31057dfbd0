#pragma once
// Base of everything the user interface draws on a rectangle object: a tint and whether the
// element takes pointer clicks (is a raycast target).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

} // namespace engine
