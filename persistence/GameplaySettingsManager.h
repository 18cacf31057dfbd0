#pragma once
// The game and sound settings the player changes, kept in the save file under "app_settings".
//
// The record holds two shared objects, the game settings (HeartsSettings) and the sound switches;
// the settings panel changes them in place and every holder (card motion, card input, the sound
// service, the next write of the save file) sees the change. A stored record is read into those same
// objects, so a holder that took them before the file was read still sees the stored values.
//
// The stored record is read the first time the settings are asked for or on the first frame,
// whichever comes first, so a reader on the same first frame never gets the scene's values in place
// of the stored ones.

#include "core/HeartsSettings.h"
#include "core/ISaveable.h"
#include "core/rules/CardTypes.h"
#include "persistence/ILocalSingleton.h"
#include "persistence/Singleton.h"
#include "persistence/SoundSettings.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace hearts {

class GameplaySettingsManager : public Singleton<GameplaySettingsManager>,
                                public ILocalSingleton,
                                public ISaveable {
public:
    static constexpr const char* kSaveId = "app_settings";

    class Settings {
    public:
        // New objects: both sound switches off, every game value 0 / false.
        Settings();
        // Shares the two nested objects of `other` (does not copy them).
        Settings(const Settings& other) = default;
        Settings& operator=(const Settings& other) = default;

        // The game's first values: a match to 100, Shoot the Moon on, the jack of diamonds off, Normal,
        // no confirmation, normal speed, coefficients 1, sound effects on, music off.
        static Settings SceneDefaults();

        HeartsSettings& GameSettings() const { return *heartsSettings; }
        hearts::SoundSettings& SoundSettings() const { return *soundSettings; }
        const std::shared_ptr<HeartsSettings>& GameSettingsPtr() const { return heartsSettings; }
        const std::shared_ptr<hearts::SoundSettings>& SoundSettingsPtr() const { return soundSettings; }

        // {"GameSettings":{...},"SoundSettings":{"isMusicOn":..,"isSoundEffectsOn":..}}
        nlohmann::ordered_json ToJson() const;

    private:
        std::shared_ptr<HeartsSettings> heartsSettings;
        std::shared_ptr<hearts::SoundSettings> soundSettings;
    };

    // Scene-set first values, replaced by the stored ones when the save file has them.
    Settings settings = Settings::SceneDefaults();

    // The live record (shared: readers see later changes). Reads the stored record first if that has
    // not happened yet.
    Settings& GetSettings();

    std::string SaveId() const override { return kSaveId; }
    nlohmann::ordered_json Save() override;
    // The text of Save(), taken at every trick: written again only when a value it holds has changed.
    std::string SaveText() override;
    // Reads the stored record into the live objects: true when there was one. Values that are missing,
    // of the wrong type or out of range keep what the live record had (one line in the debug log).
    bool LoadSave() override;

    // The computer players' level chosen on the command line: applied to the live record now and again
    // after every read of the stored record in this run, so it is also what the save file keeps.
    static void SetDifficulty(DifficultyLevel level);
    static void ClearDifficultyOverride();
    static std::optional<DifficultyLevel> DifficultyOverride();

    // Reads `record` (the "app_settings" object) into `target`. Returns the text of what was ignored,
    // empty when everything was taken.
    static std::string ReadRecord(const nlohmann::json& record, Settings& target);

protected:
    void Start() override;

private:
    void EnsureLoaded();

    // What the last text was written from.
    struct TextSource {
        HeartsSettings::StoredValues game;
        bool isMusicOn = false;
        bool isSoundEffectsOn = false;
        friend bool operator==(const TextSource& a, const TextSource& b) = default;
    };
    TextSource CurrentTextSource() const;

    bool loaded_ = false;
    std::optional<std::pair<TextSource, std::string>> savedText_;
};

} // namespace hearts
