#include "persistence/ButtonSound.h"

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Toggle.h"
#include "persistence/SoundManager.h"

namespace hearts {

void ButtonSound::Awake() {
    // Owned by this component: the listener goes away with it.
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Add(this, [this] { PlaySound(); });
    } else if (auto* toggle = GetComponent<engine::Toggle>()) {
        // Stored values are written into a toggle without notifying, so only a player's press clicks.
        toggle->onValueChanged.Add(this, [this](bool) { PlaySound(); });
    }
}

void ButtonSound::PlaySound() {
    if (SoundManager* sound = SoundManager::Existing()) {
        sound->Play("button_click");
    }
}

} // namespace hearts
