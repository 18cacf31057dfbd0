/*
 * Builds the names of the game's events and passes them to the analytics client, or to the social
 * SDK for levels. Other layers get here through a GameServices sink that Install registers; it
 * forwards their calls to the static functions or straight to the client.
 */
#include "startup/GameEventsLogger.h"

#include "startup/ServiceClients.h"

namespace hearts {

namespace {

// Adapts the virtual interface to the static logger. It has no state, so one shared instance is
// enough.
class Sink : public IAnalytics {
public:
    void LogEvent(std::string_view eventName) override { GameEventsLogger::LogEvent(eventName); }
    void LogEventWithParams(std::string_view eventName, const AnalyticsParams& params) override {
        // Goes directly to the client because the logger's own LogEvent carries no parameters.
        ServiceClients::Analytics().LogEvent(eventName, params);
    }
    void LogAchieveLevelEvent(std::string_view level) override {
        GameEventsLogger::LogAchieveLevelEvent(level);
    }
};

} // namespace

void GameEventsLogger::LogEvent(std::string_view eventName) {
    ServiceClients::Analytics().LogEvent(eventName, {});
}

void GameEventsLogger::LogAchieveLevelEvent(std::string_view level) {
    ISocialClient& sdk = ServiceClients::Social();
    if (sdk.IsInitialized()) {
        sdk.LogAppEvent(kLevelAchieved, {{std::string(kLevelParameter), std::string(level)}});
    }
}

std::string GameEventsLogger::GameStartedEvent(UserType userType, GameDesign design) {
    return std::string(kGameStarted) + std::string(ToString(userType)) + "_" + std::string(ToString(design));
}

std::string GameEventsLogger::RetentionEvent(int count) {
    return "d" + std::to_string(count) + "_retention";
}

std::string GameEventsLogger::ToggleEvent(std::string_view toggle, bool on) {
    return std::string(toggle) + (on ? "_enabled" : "_disabled");
}

std::string GameEventsLogger::OtherGameOpenedEvent(std::string_view gameName) {
    std::string name(gameName);
    // Only spaces change, so "My Card Game" ends as "My_Card_Game"; case and punctuation stay.
    for (char& c : name) {
        if (c == ' ') {
            c = '_';
        }
    }
    return "other_game_opened_" + name;
}

std::string_view GameEventsLogger::ToString(UserType userType) {
    switch (userType) {
    case UserType::Organic:
        return "Organic";
    case UserType::NonOrganicTarget:
        return "NonOrganicTarget";
    case UserType::NonOrganicNonTarget:
        return "NonOrganicNonTarget";
    }
    // Reached only by a value outside the enumerators.
    return "Organic";
}

std::string_view GameEventsLogger::ToString(GameDesign design) {
    switch (design) {
    case GameDesign::Mint:
        return "Mint";
    case GameDesign::Old:
        return "Old";
    // None leaves the switch to share the final return with values outside the enumerators.
    case GameDesign::None:
        break;
    }
    return "None";
}

std::unique_ptr<ScopedGameServices> GameEventsLogger::Install() {
    // Static because the registered set keeps only a pointer to it, which must stay valid for as
    // long as the guard lives.
    static Sink sink;
    ScopedGameServices::Set set;
    set.analytics = &sink;
    return std::make_unique<ScopedGameServices>(set);
}

} // namespace hearts
