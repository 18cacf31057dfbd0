#pragma once
// The table's own controls that every game screen design gets from the panel builders: the question
// the restart control asks, the "Undo" control and the keys of the table. Each builder takes the
// design's panel helper, so a design brings its own look and places the controls itself.
//
// Call inside the scene's build scope, after the table objects exist.

#include "engine/Math.h"

namespace engine {
class Button;
class Object;
} // namespace engine

namespace hearts {

class Hearts;
class Human;
class LastTrickControllerUI;
class RestartConfirmPanelUI;
class TableKeysUI;
class UndoControllerUI;

namespace mint {
class MintUiBuilder;
}

// The modal "Start a new match?" panel under `root` (inactive), bound to `hearts`; `restartButton`
// asks it before it restarts.
RestartConfirmPanelUI* BuildRestartConfirmPanel(mint::MintUiBuilder& b, engine::Object* root, Hearts* hearts,
                                                engine::Button* restartButton);

// The "Undo" control: a button of `size` design units at `pos` from `anchor` of `parent` (its pivot
// at the anchor), bound to `hearts`.
UndoControllerUI* BuildUndoControl(mint::MintUiBuilder& b, engine::Object* parent, engine::Vec2 anchor,
                                   engine::Vec2 pos, float size, Hearts* hearts);

// The keys of the table, on `at`: the arrows, Enter and Space on South's hand, and the letters on the
// controls given (any may be null).
struct TableKeyControls {
    engine::Button* pass = nullptr;
    engine::Button* hint = nullptr;
    engine::Button* undo = nullptr;
    LastTrickControllerUI* lastTrick = nullptr;
};
TableKeysUI* AddTableKeys(engine::Object* at, Human* human, const TableKeyControls& controls);

} // namespace hearts
