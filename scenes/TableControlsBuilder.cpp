/*
 * Builds the restart question, the Undo button and the table's key handler, and hands each
 * component the pointers it works on. No game logic runs here: a click on the restart button
 * reaches the panel, which asks first. The key handler takes buttons that already exist, so build
 * those controls before calling AddTableKeys.
 */
#include "scenes/TableControlsBuilder.h"

#include "core/Hearts.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "scenes/MintUiBuilder.h"
#include "ui/RestartConfirmPanelUI.h"
#include "ui/TableKeysUI.h"
#include "ui/UndoControllerUI.h"

#include <tuple>

namespace hearts {

using namespace mint;

RestartConfirmPanelUI* BuildRestartConfirmPanel(MintUiBuilder& b, Object* root, Hearts* hearts,
                                                engine::Button* restartButton) {
    Object* o = b.Stretch("RestartPanel", root);
    auto* panel = o->AddComponent<RestartConfirmPanelUI>();
    panel->hearts = hearts;
    std::tie(panel->cancelButton, panel->confirmButton) =
        b.Question(o, RestartConfirmPanelUI::kQuestion, RestartConfirmPanelUI::kWarning, "ConfirmButton",
                   "New match", kDanger);
    o->SetActive(false);
    if (restartButton) {
        // The handler keeps a Ref and looks the panel up on each click, so a press does nothing
        // once the lookup gives null.
        engine::Ref<RestartConfirmPanelUI> asks(panel);
        restartButton->onClick.Add([asks] {
            if (RestartConfirmPanelUI* p = asks.Get()) {
                p->RequestRestart();
            }
        });
    }
    return panel;
}

UndoControllerUI* BuildUndoControl(MintUiBuilder& b, Object* parent, Vec2 anchor, Vec2 pos, float size,
                                   Hearts* hearts) {
    Object* o = b.At("UndoButton", parent, anchor, pos, {size, size});
    auto* undo = o->AddComponent<UndoControllerUI>();
    undo->hearts = hearts;
    undo->undoButton = b.MakeButton(o, "Undo", kSecondary, kSmallFont);
    // The caption is found by its object name, "Label". If the helper named it differently, both
    // settings would be skipped without an error.
    if (Object* label = o->Find("Label")) {
        // One line on a round button: smaller rather than broken.
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->wrap = false;
            text->shrinkToFit = true;
        }
    }
    return undo;
}

// The pointers are copied once, so changing the struct afterwards has no effect on the keys.
TableKeysUI* AddTableKeys(Object* at, Human* human, const TableKeyControls& controls) {
    auto* keys = at->AddComponent<TableKeysUI>();
    keys->human = human;
    keys->passButton = controls.pass;
    keys->hintButton = controls.hint;
    keys->undoButton = controls.undo;
    keys->lastTrick = controls.lastTrick;
    return keys;
}

} // namespace hearts
