/*
 * Reads the stored settings into shared live objects once, on the first GetSettings or Start, and
 * turns those objects back into a record for the save file. EnsureLoaded registers with the
 * SaveManager and calls LoadSave, which hands the record to ReadRecord and then puts the
 * command-line difficulty on top. ReadRecord gathers the unusable values into one text, which
 * LoadSave logs. SaveText keeps its last text beside the values it was made from.
 */
#include "persistence/GameplaySettingsManager.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "persistence/SaveManager.h"

namespace hearts {

namespace {

// Held outside the manager so a level can be chosen before one exists and applies again to a
// manager created later.
std::optional<DifficultyLevel>& difficultyOverride() {
    static std::optional<DifficultyLevel> level;
    return level;
}

void Note(std::string& notes, const std::string& what) {
    if (!notes.empty()) {
        notes += "; ";
    }
    notes += what;
}

// Checks the stored game settings before they are read: a value of the right key but an unusable type
// or range is reported (the reader skips it and keeps the live value).
void CheckGameSettings(const nlohmann::json& game, std::string& notes) {
    struct Field {
        const char* key;
        bool isBool;
    };
    // The flag selects the type each value is tested as; an entry that is not a bool must read as
    // an int and then pass a range check.
    static constexpr Field kFields[] = {{"MatchScore", false},
                                        {"ShootTheMoon", true},
                                        {"JackOfDiamonds", true},
                                        {"DifficultyLevel", false},
                                        {"ConfirmCardSelection", true},
                                        {"SlowCardAnimation", true},
                                        {"IsFetchedRemoteSettings", true}};
    for (const Field& field : kFields) {
        const nlohmann::json* value = engine::Json::findKey(game, field.key);
        if (!value) {
            // A missing key is not reported.
            continue;
        }
        bool ok = false;
        if (field.isBool) {
            bool b = false;
            ok = engine::Json::get(*value, b);
        } else {
            int n = 0;
            ok = engine::Json::get(*value, n);
            if (ok && std::string_view(field.key) == "MatchScore") {
                ok = HeartsSettings::IsValidMatchScore(n);
            } else if (ok) {
                // Of the integer entries only DifficultyLevel gets here, so 0 to 2 are its
                // accepted values; a stored 3 is noted under "GameSettings.DifficultyLevel".
                ok = n >= 0 && n <= 2;
            }
        }
        if (!ok) {
            Note(notes, std::string("GameSettings.") + field.key + " " + engine::Json::dump(*value));
        }
    }
}

} // namespace

GameplaySettingsManager::Settings::Settings()
    : heartsSettings(std::make_shared<HeartsSettings>()),
      soundSettings(std::make_shared<hearts::SoundSettings>()) {}

GameplaySettingsManager::Settings GameplaySettingsManager::Settings::SceneDefaults() {
    // The constructor makes new nested objects, so the values written through the pointers below
    // reach no other Settings.
    Settings s;
    *s.heartsSettings = HeartsSettings::SceneDefaults();
    s.soundSettings->isSoundEffectsOn = true;
    s.soundSettings->isMusicOn = false;
    return s;
}

nlohmann::ordered_json GameplaySettingsManager::Settings::ToJson() const {
    nlohmann::ordered_json sound = nlohmann::ordered_json::object();
    sound["isMusicOn"] = soundSettings->isMusicOn;
    sound["isSoundEffectsOn"] = soundSettings->isSoundEffectsOn;
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["GameSettings"] = heartsSettings->ToJson();
    record["SoundSettings"] = std::move(sound);
    return record;
}

std::string GameplaySettingsManager::ReadRecord(const nlohmann::json& record, Settings& target) {
    std::string notes;
    if (!record.is_object()) {
        return "the record is not an object";
    }
    if (const nlohmann::json* game = engine::Json::findKey(record, "GameSettings")) {
        if (game->is_object()) {
            CheckGameSettings(*game, notes);
            // The reader skips what the check reported.
            target.GameSettings().ReadJson(*game);
        } else if (!game->is_null()) {
            // A null section counts as missing and passes in silence; any other type that is not
            // an object is noted.
            Note(notes, "GameSettings is not an object");
        }
    }
    if (const nlohmann::json* sound = engine::Json::findKey(record, "SoundSettings")) {
        if (sound->is_object()) {
            // This loop only reports; the two reads after it do the storing.
            for (const char* key : {"isMusicOn", "isSoundEffectsOn"}) {
                const nlohmann::json* value = engine::Json::findKey(*sound, key);
                bool flag = false;
                if (value && !engine::Json::get(*value, flag)) {
                    Note(notes, std::string("SoundSettings.") + key + " " + engine::Json::dump(*value));
                }
            }
            engine::Json::read(*sound, "isMusicOn", target.SoundSettings().isMusicOn);
            engine::Json::read(*sound, "isSoundEffectsOn", target.SoundSettings().isSoundEffectsOn);
        } else if (!sound->is_null()) {
            Note(notes, "SoundSettings is not an object");
        }
    }
    return notes;
}

GameplaySettingsManager::Settings& GameplaySettingsManager::GetSettings() {
    EnsureLoaded();
    return settings;
}

nlohmann::ordered_json GameplaySettingsManager::Save() {
    return settings.ToJson();
}

GameplaySettingsManager::TextSource GameplaySettingsManager::CurrentTextSource() const {
    return {settings.GameSettings().Stored(), settings.SoundSettings().isMusicOn,
            settings.SoundSettings().isSoundEffectsOn};
}

std::string GameplaySettingsManager::SaveText() {
    TextSource source = CurrentTextSource();
    // The live objects are changed in place without notice to this class, so a change is found by
    // comparing values. Switching music on makes isMusicOn differ from the kept source and the
    // text is built again; the next call with equal values returns the kept text.
    if (!savedText_ || savedText_->first != source) {
        savedText_.emplace(source, engine::Json::dump(Save()));
    }
    return savedText_->second;
}

bool GameplaySettingsManager::LoadSave() {
    SaveManager* saves = SaveManager::Instance();
    std::optional<nlohmann::json> record = saves ? saves->LoadSave(kSaveId) : std::nullopt;
    bool found = false;
    if (record) {
        std::string ignored = ReadRecord(*record, settings);
        if (!ignored.empty()) {
            // Values are dumped as they were stored; keep the line short whatever the file holds.
            if (ignored.size() > 300) {
                // A note of 1000 characters ends up as 300 plus the three dots, 303 in all.
                ignored.resize(300);
                ignored += "...";
            }
            engine::Log::warning("Stored settings partly ignored (scene values kept): " + ignored);
        }
        found = true;
    }
    // Runs after the read so the override wins over the stored level, and also when there was no
    // record; the result still tells only whether a record was found.
    if (const auto& level = difficultyOverride()) {
        settings.GameSettings().SetDifficultyLevel(*level);
    }
    return found;
}

void GameplaySettingsManager::EnsureLoaded() {
    if (loaded_) {
        return;
    }
    // Set before the work below, so a call that comes back here during registration or loading
    // returns at once instead of starting a second load.
    loaded_ = true;
    if (SaveManager* saves = SaveManager::Instance()) {
        saves->Register(*this);
    }
    LoadSave();
}

void GameplaySettingsManager::Start() {
    EnsureLoaded();
}

void GameplaySettingsManager::SetDifficulty(DifficultyLevel level) {
    difficultyOverride() = level;
    // Existing() keeps this from creating the manager; one made later picks the level up in
    // LoadSave.
    if (GameplaySettingsManager* existing = Existing()) {
        existing->settings.GameSettings().SetDifficultyLevel(level);
    }
}

void GameplaySettingsManager::ClearDifficultyOverride() {
    // Only later loads are affected: a level already written into the live settings stays there.
    difficultyOverride().reset();
}

std::optional<DifficultyLevel> GameplaySettingsManager::DifficultyOverride() {
    return difficultyOverride();
}

} // namespace hearts
