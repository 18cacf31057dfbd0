#pragma once
// Plays South for a person: when the human player is asked to pass it taps three cards and submits,
// when asked to play it taps a legal card (and the play point when a confirming tap is needed). The
// taps go through the human player's own handlers, exactly as a person's taps arrive.
//
// Which cards: the choice the computer player would make in South's place, so an autoplayed South
// plays as well as a Normal computer player.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace hearts {

class Human;

class AutoplayDriver : public engine::Component {
public:
    engine::Ref<Human> human; // scene-set

protected:
    void Update() override;
};

} // namespace hearts
