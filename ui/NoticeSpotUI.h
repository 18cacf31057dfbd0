#pragma once
// Keeps a notice in the free room between two parts of the table: each time it is enabled (every
// time the notice shows) it moves its object up or down to the middle of the room between the
// bottom edge of `above` and the top edge of `below` (a seat's label and that seat's play spot), so
// the notice covers neither on any screen shape and in any design. Where that room is too low for
// it (short screens), it goes to the middle of `otherwise` instead (the middle of the trick, between
// the four play spots). Its horizontal place is kept.
//
// The references are scene-set; without `above` and `below` the object stays where the scene put it.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace hearts {

class NoticeSpotUI : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    engine::Ref<engine::Object> above;
    engine::Ref<engine::Object> below;
    engine::Ref<engine::Object> otherwise;

    // Moves the object now (also done whenever it is enabled).
    void Place();

protected:
    void OnEnable() override { Place(); }
};

} // namespace hearts
