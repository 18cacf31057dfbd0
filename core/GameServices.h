#pragma once
// What the match needs from the layers above it, as small interfaces with do-nothing defaults.
//
// The app (or a test) installs implementations; core reaches them through GameServices. Installed
// objects are not owned: whoever installs one must uninstall it (Set...(nullptr), or ScopedGameServices)
// before it is destroyed. Main thread only.

#include "core/GameplaySettings.h"
#include "core/ISaveable.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace hearts {

// Sound events by name ("card_play", "pass_cards", "round_end" ...).
class ISoundEvents {
public:
    virtual ~ISoundEvents() = default;
    virtual void Play(std::string_view eventName) { (void)eventName; }
};

// The human player's lifetime statistics, one call per moment the match reports.
// The lifetime statistics the tricks of a hand count as they are taken.
struct TrickCounts {
    int hearts = 0;      // taken by South
    int queensTaken = 0; // the queen of spades taken by South
    int queensGiven = 0; // ... by a computer player
    int moons = 0;       // moon shots scored
    TrickCounts& operator+=(const TrickCounts& o) {
        hearts += o.hearts;
        queensTaken += o.queensTaken;
        queensGiven += o.queensGiven;
        moons += o.moons;
        return *this;
    }
    TrickCounts operator-(const TrickCounts& o) const {
        return {hearts - o.hearts, queensTaken - o.queensTaken, queensGiven - o.queensGiven, moons - o.moons};
    }
    bool operator==(const TrickCounts&) const = default;
};

class IStatistics {
public:
    virtual ~IStatistics() = default;
    // End of a hand after which the match goes on: South's points in that hand, then HandsPlayed + 1.
    virtual void HandScore(int southHandScore) { (void)southHandScore; }
    virtual void HandsPlayed() {}
    // End of a match won by South: South's final total.
    virtual void GameScore(int southTotal) { (void)southTotal; }
    // End of a match: GamesPlayed + 1, then GamesWon + 1 or GamesLost + 1.
    virtual void GamesPlayed() {}
    virtual void GamesWon() {}
    virtual void GamesLost() {}
    // South took a trick holding `hearts` hearts.
    virtual void HeartsCollected(int hearts) { (void)hearts; }
    // The queen of spades was taken by South / by a computer player.
    virtual void CollectedQueenOfSpades() {}
    virtual void GaveUpQueenOfSpades() {}
    // A moon shot was scored, whoever shot it.
    virtual void ShootTheMoon() {}
    // Tricks that were counted are taken back (an undo): their counts come off again.
    virtual void TakeBack(const TrickCounts& counts) { (void)counts; }
};

// Text parameters of an analytics event, by name.
using AnalyticsParams = std::map<std::string, std::string, std::less<>>;

// The analytics sink. Code of any layer logs through AnalyticsEvents::LogEvent (core/AnalyticsEvents.h).
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(std::string_view eventName) { (void)eventName; }
    // An event with parameters; a sink that keeps no parameters logs the name alone.
    virtual void LogEventWithParams(std::string_view eventName, const AnalyticsParams& params) {
        (void)params;
        LogEvent(eventName);
    }
    virtual void LogAchieveLevelEvent(std::string_view level) { (void)level; }
};

class IRemoteSettings {
public:
    virtual ~IRemoteSettings() = default;
    // The remote text of `key`, or `defaultValue` when there is none or it is empty.
    virtual std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) {
        (void)key;
        return std::string(defaultValue);
    }
};

// The save file's registry of saveables.
class ISaveRegistry {
public:
    virtual ~ISaveRegistry() = default;
    // Adds `saveable`; one registered earlier under the same SaveId is replaced.
    virtual void Register(ISaveable& saveable) { (void)saveable; }
    virtual void Unregister(const ISaveable& saveable) { (void)saveable; }
    // The stored record under `saveId` (an object), or nothing.
    virtual std::optional<nlohmann::json> LoadSave(std::string_view saveId) {
        (void)saveId;
        return std::nullopt;
    }
    // A moment worth keeping (the end of a trick): write every record soon, without holding up the
    // frame.
    virtual void SaveSoon() {}
};

class GameServices {
public:
    static ISoundEvents& Sound();
    static IStatistics& Statistics();
    static IAnalytics& Analytics();
    static IRemoteSettings& RemoteSettings();
    static IGameplaySettings& Settings();
    static ISaveRegistry& Saves();

    // Install an implementation; null puts the do-nothing default back. Each returns the one before.
    static ISoundEvents* SetSound(ISoundEvents* service);
    static IStatistics* SetStatistics(IStatistics* service);
    static IAnalytics* SetAnalytics(IAnalytics* service);
    static IRemoteSettings* SetRemoteSettings(IRemoteSettings* service);
    static IGameplaySettings* SetSettings(IGameplaySettings* service);
    static ISaveRegistry* SetSaves(ISaveRegistry* service);

    // Shorthand for the live game settings record.
    static HeartsSettings& GameSettings() { return *Settings().GetGameSettings(); }
};

// The settings source used when none is installed: one record with the game's first values.
class DefaultGameplaySettings : public IGameplaySettings {
public:
    DefaultGameplaySettings();
    explicit DefaultGameplaySettings(std::shared_ptr<HeartsSettings> record);
    std::shared_ptr<HeartsSettings> GetGameSettings() override { return record_; }

private:
    std::shared_ptr<HeartsSettings> record_;
};

// Installs the given services (null members are left as they are) for its lifetime and puts the
// previous ones back when it goes.
class ScopedGameServices {
public:
    struct Set {
        ISoundEvents* sound = nullptr;
        IStatistics* statistics = nullptr;
        IAnalytics* analytics = nullptr;
        IRemoteSettings* remoteSettings = nullptr;
        IGameplaySettings* settings = nullptr;
        ISaveRegistry* saves = nullptr;
    };
    explicit ScopedGameServices(const Set& set);
    ~ScopedGameServices();
    ScopedGameServices(const ScopedGameServices&) = delete;
    ScopedGameServices& operator=(const ScopedGameServices&) = delete;

private:
    Set previous_;
    Set installed_;
};

} // namespace hearts
