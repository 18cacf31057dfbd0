#pragma once
// Answers the match's events until the game screen's UI manager does: every continuation is called at
// once, and the human's selection is allowed as soon as a pass is asked for. Remove it from the scene
// when the UI manager is there.

#include "engine/Component.h"

namespace hearts {

class MatchEventsStandIn : public engine::Component {
public:
    int answered = 0; // continuations called so far

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hearts
