#pragma once
// The "Undo" control of the game screen: takes the table back to the start of the trick in which the
// player last played a card (the match controller does the taking back). The button is interactable,
// and looks it, only while there is something to undo.
//
// The button and the match controller are scene references.

#include "core/Hearts.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace hearts {

class UndoControllerUI : public engine::Component {
public:
    engine::Ref<Hearts> hearts;             // scene-set
    engine::Ref<engine::Button> undoButton; // scene-set

    // What the button does.
    void UndoTrick();
    // Idle while the button already says whether a trick can be taken back.
    engine::FrameWake NextFrameWake() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
};

} // namespace hearts
