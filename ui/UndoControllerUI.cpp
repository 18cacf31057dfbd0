/*
 * Keeps the button's interactable flag in step with whether the match can undo. The frame check
 * compares the two and asks for frames only while they differ, and the update then writes the flag
 * again. A click takes the same refresh path right after undoing.
 */
#include "ui/UndoControllerUI.h"

namespace hearts {

void UndoControllerUI::Start() {
    if (engine::Button* b = undoButton.Get()) {
        b->onClick.Add(this, [this] { UndoTrick(); });
    }
    Refresh();
}

void UndoControllerUI::OnDestroy() {
    if (engine::Button* b = undoButton.Get()) {
        b->onClick.RemoveOwner(this);
    }
}

void UndoControllerUI::Update() {
    Refresh();
}

engine::FrameWake UndoControllerUI::NextFrameWake() const {
    const engine::Button* b = undoButton.Get();
    const Hearts* match = hearts.Get();
    // A missing match counts as nothing to undo, so a button still enabled then asks for a frame
    // to be disabled.
    return !b || b->interactable == (match && match->CanUndo()) ? engine::FrameWake::Idle()
                                                                : engine::FrameWake::EveryFrame();
}

void UndoControllerUI::Refresh() {
    if (engine::Button* b = undoButton.Get()) {
        const Hearts* match = hearts.Get();
        b->interactable = match && match->CanUndo();
    }
}

void UndoControllerUI::UndoTrick() {
    // Asked again here because the flag dates from the last refresh and the method can be called
    // without the button.
    if (Hearts* match = hearts.Get(); match && match->CanUndo()) {
        match->Undo();
        Refresh();
    }
}

} // namespace hearts
