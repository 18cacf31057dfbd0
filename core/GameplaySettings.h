#pragma once
// The live gameplay settings: the record the player changes in the settings panel and the save file
// keeps (the "GameSettings" half of "app_settings"; the sound switches live beside it in persistence).
//
// Ownership: the source owns the record and hands out a shared pointer; readers (card motion, card
// input) read it on every use and so see later changes. The match controller plays the rules from its
// own copy, taken when a match starts or resumes (HeartsSettings::CopyOf).

#include "core/HeartsSettings.h"

#include <memory>

namespace hearts {

class IGameplaySettings {
public:
    virtual ~IGameplaySettings() = default;
    // The live record; never null.
    virtual std::shared_ptr<HeartsSettings> GetGameSettings() = 0;
};

} // namespace hearts
