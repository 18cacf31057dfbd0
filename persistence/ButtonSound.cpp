#include "persistence/ButtonSound.h"

#include "engine/Button.h"
#include "engine/Object.h"
#include "persistence/SoundManager.h"

namespace hearts {

void ButtonSound::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        // Owned by this component: the listener goes away with it.
        button->onClick.Add(this, [this] { PlaySound(); });
    }
}

void ButtonSound::PlaySound() {
    if (SoundManager* sound = SoundManager::Existing()) {
        sound->Play("button_click");
    }
}

} // namespace hearts
