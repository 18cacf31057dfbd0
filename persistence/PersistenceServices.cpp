/*
 * Connects the game's service interfaces to the persistence singletons: sound, statistics,
 * settings and saves. Install publishes this one object as all four services, and each call is
 * then passed on to the manager concerned. Calls that need a manager find or create it through
 * Service, while Unregister and SaveSoon use only one that already exists. Statistics go straight
 * to StatsManager's static functions.
 */
#include "persistence/PersistenceServices.h"

#include <algorithm>

#include "persistence/GameplaySettingsManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SoundManager.h"
#include "persistence/StatsManager.h"

namespace hearts {

namespace {

// Existing first: while the app quits Instance() answers null with a warning on every call, and the
// match may still ask during teardown.
template <class T>
T* Service() {
    if (T* existing = T::Existing()) {
        return existing;
    }
    return SingletonBase::Quitting() ? nullptr : T::Instance();
}

} // namespace

// One shared object is kept for the whole lifetime, so callers served without a settings manager
// all see the same values.
PersistenceServices::PersistenceServices()
    : fallback_(std::make_shared<HeartsSettings>(HeartsSettings::SceneDefaults())) {}

std::unique_ptr<ScopedGameServices> PersistenceServices::Install() {
    // The set holds pointers to this object, which must therefore outlive the returned scope.
    ScopedGameServices::Set set;
    set.sound = this;
    set.statistics = this;
    set.settings = this;
    set.saves = this;
    return std::make_unique<ScopedGameServices>(set);
}

void PersistenceServices::Play(std::string_view eventName) {
    if (SoundManager* sound = Service<SoundManager>()) {
        sound->Play(eventName);
    }
}

// Passes the score on as it is, like GameScore; the counting methods below instead read the stored
// number and add to it.
void PersistenceServices::HandScore(int southHandScore) {
    StatsManager::SetHandScore(southHandScore);
}
void PersistenceServices::HandsPlayed() {
    StatsManager::SetHandsPlayed(StatsManager::SaturatingAdd(StatsManager::HandsPlayed(), 1));
}
void PersistenceServices::GameScore(int southTotal) {
    StatsManager::SetGameScore(southTotal);
}
void PersistenceServices::GamesPlayed() {
    StatsManager::SetGamesPlayed(StatsManager::SaturatingAdd(StatsManager::GamesPlayed(), 1));
}
void PersistenceServices::GamesWon() {
    StatsManager::SetGamesWon(StatsManager::SaturatingAdd(StatsManager::GamesWon(), 1));
}
void PersistenceServices::GamesLost() {
    StatsManager::SetGamesLost(StatsManager::SaturatingAdd(StatsManager::GamesLost(), 1));
}
void PersistenceServices::HeartsCollected(int hearts) {
    StatsManager::SetHeartsCollected(StatsManager::SaturatingAdd(StatsManager::HeartsCollected(), hearts));
}
void PersistenceServices::CollectedQueenOfSpades() {
    StatsManager::SetCollectedQueenOfSpades(
        StatsManager::SaturatingAdd(StatsManager::CollectedQueenOfSpades(), 1));
}
void PersistenceServices::GaveUpQueenOfSpades() {
    StatsManager::SetGaveUpQueenOfSpades(StatsManager::SaturatingAdd(StatsManager::GaveUpQueenOfSpades(), 1));
}
void PersistenceServices::ShootTheMoon() {
    StatsManager::SetShootTheMoon(StatsManager::SaturatingAdd(StatsManager::ShootTheMoon(), 1));
}

// Lowers four statistics by the given counts. With 5 stored, taking back 2 leaves 3; with 1
// stored, taking back 3 leaves 0. A count of zero or less changes nothing, so a negative one
// cannot raise a statistic.
void PersistenceServices::TakeBack(const TrickCounts& counts) {
    // Never below zero: what was counted before this program kept the statistics stays.
    auto less = [](int value, int by) { return by > 0 ? std::max(0, value - by) : value; };
    StatsManager::SetHeartsCollected(less(StatsManager::HeartsCollected(), counts.hearts));
    StatsManager::SetCollectedQueenOfSpades(less(StatsManager::CollectedQueenOfSpades(), counts.queensTaken));
    StatsManager::SetGaveUpQueenOfSpades(less(StatsManager::GaveUpQueenOfSpades(), counts.queensGiven));
    StatsManager::SetShootTheMoon(less(StatsManager::ShootTheMoon(), counts.moons));
}

std::shared_ptr<HeartsSettings> PersistenceServices::GetGameSettings() {
    if (GameplaySettingsManager* settings = Service<GameplaySettingsManager>()) {
        // GetSettings loads the stored record first if needed, so the pointer handed out already
        // leads to the stored values.
        return settings->GetSettings().GameSettingsPtr();
    }
    return fallback_;
}

void PersistenceServices::Register(ISaveable& saveable) {
    if (SaveManager* saves = Service<SaveManager>()) {
        saves->Register(saveable);
    }
}

void PersistenceServices::Unregister(const ISaveable& saveable) {
    // With no save manager there is no registration to remove, so none is created for it, which
    // matters when objects unregister during teardown.
    if (SaveManager* saves = SaveManager::Existing()) {
        saves->Unregister(saveable);
    }
}

void PersistenceServices::SaveSoon() {
    if (SaveManager* saves = SaveManager::Existing()) {
        saves->SaveSoon();
    }
}

std::optional<nlohmann::json> PersistenceServices::LoadSave(std::string_view saveId) {
    SaveManager* saves = Service<SaveManager>();
    return saves ? saves->LoadSave(saveId) : std::nullopt;
}

} // namespace hearts
