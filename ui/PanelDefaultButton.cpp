/*
 * Gives the keyboard focus to a panel's first reachable button when a key arrives and nothing has
 * the focus. The key listener lives only between OnEnable and OnDisable. OnKey leaves alone keys
 * already handled and keys other than Enter, Tab and the arrows.
 */
#include "ui/PanelDefaultButton.h"

#include "engine/Object.h"

namespace hearts {

PanelDefaultButton* PanelDefaultButton::Add(engine::Object& panel,
                                            std::initializer_list<engine::Selectable*> main) {
    auto* keys = panel.AddComponent<PanelDefaultButton>();
    for (engine::Selectable* button : main) {
        if (button) {
            keys->buttons.emplace_back(button);
        }
    }
    return keys;
}

void PanelDefaultButton::OnEnable() {
    engine::EventSystem::OnKey().Add(this, [this](engine::KeyPress& key) { OnKey(key); });
}

void PanelDefaultButton::OnDisable() {
    engine::EventSystem::OnKey().RemoveOwner(this);
}

void PanelDefaultButton::OnKey(engine::KeyPress& key) {
    using engine::Key;
    if (key.handled || (key.key != Key::Enter && key.key != Key::Tab && key.key != Key::Left &&
                        key.key != Key::Right && key.key != Key::Up && key.key != Key::Down)) {
        return;
    }
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || events->Focused()) {
        return;
    }
    // List order is the priority: buttons that are gone or out of reach are passed over, and if
    // none remains the key stays unhandled.
    for (const engine::Ref<engine::Selectable>& ref : buttons) {
        engine::Selectable* button = ref.Get();
        if (button && events->IsReachable(*button)) {
            events->SetFocus(button);
            // Enter goes on to press it; the other keys have put the focus where it should start.
            key.handled = key.key != Key::Enter;
            return;
        }
    }
}

} // namespace hearts
