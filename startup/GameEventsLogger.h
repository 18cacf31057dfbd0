#pragma once
// The game's analytics events, logged through the installed analytics client (its event sink) and,
// for levels reached, the social SDK. Static: no instance.
//
// Events of every layer reach it: Install() makes it the analytics sink of GameServices, so the
// match, the panels and the customization (which call AnalyticsEvents::LogEvent) log here too.
//
// The events the game logs (the names below build the ones that carry a value):
//   game_started_<UserType>_<GameDesign>   start-up, just before the game scene is loaded
//   d0/d1/d3/d7/d10/d30/d90_retention      once a day at most, on those retention counts
//   settings_opened                        the settings panel is opened
//   <toggle>_enabled / <toggle>_disabled   jackdiamonds, shootmoon, sounds, card_confirm_selection,
//                                          card_slow_animation: a settings toggle is switched
//   shop_tables_opened, shop_cardfronts_opened, shop_cardbacks_opened   a customization page opens
//   round_ended                            a hand is scored and the match goes on
//   game_win / game_lose                   the match ends for South
//   game_restarted                         the match is restarted
//   other_game_opened_<name with _ for spaces>   a showcase entry's link is opened
// Social SDK: fb_mobile_level_achieved {"fb_level": hands played so far} after each hand.

#include "core/GameServices.h"
#include "persistence/GlobalSettingsManager.h"

#include <memory>
#include <string>
#include <string_view>

namespace hearts {

class GameEventsLogger {
public:
    static constexpr std::string_view kGameStarted = "game_started_";
    static constexpr std::string_view kSettingsOpened = "settings_opened";
    static constexpr std::string_view kRoundEnded = "round_ended";
    static constexpr std::string_view kGameWin = "game_win";
    static constexpr std::string_view kGameLose = "game_lose";
    static constexpr std::string_view kGameRestarted = "game_restarted";
    static constexpr std::string_view kShopTablesOpened = "shop_tables_opened";
    static constexpr std::string_view kShopCardFrontsOpened = "shop_cardfronts_opened";
    static constexpr std::string_view kShopCardBacksOpened = "shop_cardbacks_opened";
    static constexpr std::string_view kLevelAchieved = "fb_mobile_level_achieved";
    static constexpr std::string_view kLevelParameter = "fb_level";

    // An analytics event without parameters.
    static void LogEvent(std::string_view eventName);
    // A level reached, to the social SDK; dropped while the SDK is not initialised.
    static void LogAchieveLevelEvent(std::string_view level);

    // "game_started_Organic_Mint".
    static std::string GameStartedEvent(UserType userType, GameDesign design);
    // "d7_retention" for a retention count of 7.
    static std::string RetentionEvent(int count);
    // "sounds_enabled" / "sounds_disabled".
    static std::string ToggleEvent(std::string_view toggle, bool on);
    // "other_game_opened_" + the name with every space replaced by "_".
    static std::string OtherGameOpenedEvent(std::string_view gameName);

    static std::string_view ToString(UserType userType);
    static std::string_view ToString(GameDesign design);

    // Makes the logger the analytics sink of every layer until the guard goes.
    [[nodiscard]] static std::unique_ptr<ScopedGameServices> Install();
};

} // namespace hearts
