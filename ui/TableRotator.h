#pragma once

#include "engine/Component.h"

namespace hearts {

// Turns the table picture a quarter turn (about the axis into the screen) when the game is not in
// portrait, once, when it is created. Nothing turns it back.
class TableRotator : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

protected:
    void Awake() override;
};

} // namespace hearts
