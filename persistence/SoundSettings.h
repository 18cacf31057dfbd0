#pragma once

namespace hearts {

// The two sound switches, saved with the game settings.
struct SoundSettings {
    bool isMusicOn = false;
    bool isSoundEffectsOn = false;

    void SetIsMusicOn(bool value) { isMusicOn = value; }
    void SetIsSoundEffectsOn(bool value) { isSoundEffectsOn = value; }
};

} // namespace hearts
