#pragma once
// The persistence side of core's GameServices: sound events, statistics, the gameplay settings
// source and the save registry, each call passed on to the service that holds it now.
//
// The services themselves are scene-local components that come and go (a design switch makes new
// ones), so this object holds none of them: every call looks the service up. It must be installed
// for as long as the match can call it; Install() returns a guard that puts the previous services
// back. Main thread only.
//
//     hearts::PersistenceServices persistence;
//     auto installed = persistence.Install(); // before the first scene is built

#include "core/GameServices.h"

#include <memory>

namespace hearts {

class PersistenceServices : public ISoundEvents,
                            public IStatistics,
                            public IGameplaySettings,
                            public ISaveRegistry {
public:
    PersistenceServices();

    [[nodiscard]] std::unique_ptr<ScopedGameServices> Install();

    // ISoundEvents: plays through the sound service (nothing while the app quits).
    void Play(std::string_view eventName) override;

    // IStatistics: the lifetime statistics in the preference store.
    void HandScore(int southHandScore) override;
    void HandsPlayed() override;
    void GameScore(int southTotal) override;
    void GamesPlayed() override;
    void GamesWon() override;
    void GamesLost() override;
    void HeartsCollected(int hearts) override;
    void CollectedQueenOfSpades() override;
    void GaveUpQueenOfSpades() override;
    void ShootTheMoon() override;
    void TakeBack(const TrickCounts& counts) override;

    // IGameplaySettings: the live record of the settings service; while the app quits (when no
    // service is handed out) a record of the game's first values, so the answer is never null.
    std::shared_ptr<HeartsSettings> GetGameSettings() override;

    // ISaveRegistry: the save service.
    void Register(ISaveable& saveable) override;
    void Unregister(const ISaveable& saveable) override;
    std::optional<nlohmann::json> LoadSave(std::string_view saveId) override;
    void SaveSoon() override;

private:
    std::shared_ptr<HeartsSettings> fallback_;
};

} // namespace hearts
