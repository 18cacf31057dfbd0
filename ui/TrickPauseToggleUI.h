#pragma once
// The settings switch for a longer look at each full trick before it goes to its winner. It shows the
// stored choice (off when nothing is stored) and stores each change at once; the next trick uses it.

#include "engine/Component.h"
#include "engine/ListenerGroup.h"
#include "engine/Ref.h"
#include "engine/Toggle.h"

namespace hearts {

class TrickPauseToggleUI : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle; // scene-set

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerGroup listeners_{this};
};

} // namespace hearts
