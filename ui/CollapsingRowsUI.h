#pragma once
// Closes a window up over the rows it hides: each listed row that is inactive gives its room back,
// the window's rows below it move up by that room and the window gets that much shorter (a
// window centred on the screen stays centred; what is anchored to its bottom follows it). Done each
// time the window is enabled and whenever Apply is called (a row hidden while it is open).
//
// The rows are the window's children anchored to its top edge; `window` and `collapsible` are
// scene-set. The places the scene gave them are kept as the starting point, so Apply can be called
// any number of times, and a row shown again takes its room back.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <vector>

namespace hearts {

class CollapsingRowsUI : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    struct Row {
        engine::Ref<engine::Object> row;
        float room = 0; // its height and the gap under it, in the window's units
    };
    engine::Ref<engine::Object> window;
    std::vector<Row> collapsible;

    void Apply();

protected:
    void OnEnable() override { Apply(); }

private:
    struct Placed {
        engine::Ref<engine::Object> object;
        float y = 0;
    };
    bool measured_ = false;
    float height_ = 0;
    std::vector<Placed> placed_;
};

} // namespace hearts
