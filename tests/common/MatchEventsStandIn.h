#pragma once
// Answers the match's events for tests that run a match without the game screen's panels: every
// continuation is called at once, and the human's selection is allowed as soon as a pass is asked for.

#include "engine/Component.h"

#include <cstdint>

namespace hearts {

class MatchEventsStandIn : public engine::Component {
public:
    int answered = 0; // continuations called so far

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Id = std::uint64_t;
    Id roundEndedId = 0, gameWinId = 0, gameLoseId = 0, heartsBrokenId = 0, shootTheMoonId = 0,
       passCardsId = 0;
};

} // namespace hearts
