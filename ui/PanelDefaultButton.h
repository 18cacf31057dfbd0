#pragma once
// The button a panel's keys go to first: while no control has the keyboard focus and the button can
// be clicked (its panel is up and nothing covers it), Enter presses it, and Tab or an arrow puts the
// focus on it, so the first key a player presses on the panel lands on its main (or safe) button,
// whatever sits above it. Once a control has the focus the keys move and press as usual.
//
// Put it on the panel's object; `buttons` are scene-set (the first one that can be clicked is
// taken: a panel with a phone and a tablet layout names the button of each).

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"

#include <initializer_list>
#include <vector>

namespace hearts {

class PanelDefaultButton : public engine::Component {
public:
    static constexpr bool kNoFrameCalls = true;

    std::vector<engine::Ref<engine::Selectable>> buttons;

    // Puts one on `panel` naming `main` (null entries are left out).
    static PanelDefaultButton* Add(engine::Object& panel, std::initializer_list<engine::Selectable*> main);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(engine::KeyPress& key);
};

} // namespace hearts
