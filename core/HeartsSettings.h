#pragma once
// The rule and presentation settings of a match (Hearts::Settings).
//
// ConfirmCardSelection and SlowCardAnimation follow the remote settings until the first copy of the
// settings has been taken (IsFetchedRemoteSettings, kept in the preference store); from then on they
// are the player's own values. The two animation coefficients are always read from the remote
// settings (default "1"). Every getter only reads; the one write of remote values into the fields is
// the take-over by CopyOf.

#include "core/rules/CardTypes.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace hearts {

class HeartsSettings {
public:
    static constexpr std::string_view kFetchedRemoteKey = "hearts_settings_fetched_remote";
    static constexpr std::string_view kCardConfirmationKey = "card_confirmation";
    static constexpr std::string_view kSlowCardAnimationKey = "slow_card_animation";
    static constexpr std::string_view kAnimationSlowCoefKey = "animation_slow_coef";
    static constexpr std::string_view kAnimationQuickCoefKey = "animation_quick_coef";
    // The player's switch for a longer look at each full trick, kept in the preference store (not in
    // the save file); absent reads as off.
    static constexpr std::string_view kLongTrickPauseKey = "long_trick_pause";
    // Coefficients from the remote settings are kept within this range.
    static constexpr float kMaxAnimationCoef = 10.0f;
    // The match scores a match can be played to: the settings control steps through 50, 100, 150.
    static constexpr int kMinMatchScore = 50;
    static constexpr int kMaxMatchScore = 150;
    static constexpr int kMatchScoreStep = 50;

    // Editor-set fields; a plain record has 0 and false everywhere.
    int matchScore = 0;
    bool shootTheMoon = false;
    bool jackOfDiamonds = false;
    DifficultyLevel difficultyLevel = DifficultyLevel::Easy;
    bool confirmCardSelection = false;
    bool slowCardAnimation = false;
    float animationSlowCoef = 0.0f;
    float animationQuickCoef = 0.0f;

    HeartsSettings() = default;

    // The game's first values when nothing is stored: a match to 100, Shoot the Moon on, the jack of
    // diamonds off, Normal computer players, no confirmation, normal speed, coefficients 1.
    static HeartsSettings SceneDefaults();

    // The copy the match plays from: the rules and the level from `other`'s fields, the two flags
    // as `other` answers them; the coefficients are not copied. The first copy takes the remote
    // values of the two flags over into `other` and marks the remote settings as taken over.
    static HeartsSettings CopyOf(HeartsSettings& other);

    int MatchScore() const { return matchScore; }
    void SetMatchScore(int value) { matchScore = value; }
    bool ShootTheMoon() const { return shootTheMoon; }
    void SetShootTheMoon(bool value) { shootTheMoon = value; }
    bool JackOfDiamonds() const { return jackOfDiamonds; }
    void SetJackOfDiamonds(bool value) { jackOfDiamonds = value; }
    DifficultyLevel GetDifficultyLevel() const { return difficultyLevel; }
    void SetDifficultyLevel(int value) { difficultyLevel = static_cast<DifficultyLevel>(value); }
    void SetDifficultyLevel(DifficultyLevel value) { difficultyLevel = value; }

    bool ConfirmCardSelection() const;
    void SetConfirmCardSelection(bool value) { confirmCardSelection = value; }
    bool SlowCardAnimation() const;
    void SetSlowCardAnimation(bool value) { slowCardAnimation = value; }
    float AnimationSlowCoef() const;
    float AnimationQuickCoef() const;

    static bool LongTrickPause();
    static void SetLongTrickPause(bool value);

    static bool IsFetchedRemoteSettings();
    static void SetIsFetchedRemoteSettings(bool value);

    // A match score a stored record may hold: within 50..150.
    static bool IsValidMatchScore(int value) { return value >= kMinMatchScore && value <= kMaxMatchScore; }
    // The next match score from `current`: 50 -> 100 -> 150 -> 50; other values step by 50 until they
    // pass 150, always within 50..150.
    static int NextMatchScore(int current);
    int IncreaseMatchScore() const { return NextMatchScore(matchScore); }

    // Card-motion durations built from the live values.
    float PassPickUpDuration() const;   // 1.5 s slow, 0.8 s normal
    float CollectTrickDuration() const; // 1.5 s slow, 0.7 s normal
    float PlayCardDuration() const;     // 0.4 s slow, 0.15 s normal

    // "MatchScore", "ShootTheMoon", "JackOfDiamonds", "DifficultyLevel", "ConfirmCardSelection",
    // "SlowCardAnimation", "AnimationSlowCoef", "AnimationQuickCoef", "IsFetchedRemoteSettings",
    // written as the getters answer now.
    // The values the save file keeps, as the getters read them now (remote values included).
    struct StoredValues {
        int matchScore = 0;
        bool shootTheMoon = false;
        bool jackOfDiamonds = false;
        int difficultyLevel = 0;
        bool confirmCardSelection = false;
        bool slowCardAnimation = false;
        float animationSlowCoef = 0.0f;
        float animationQuickCoef = 0.0f;
        bool isFetchedRemoteSettings = false;
        friend bool operator==(const StoredValues& a, const StoredValues& b) = default;
    };
    StoredValues Stored() const;
    nlohmann::ordered_json ToJson() const;
    // Fills this record from a stored object (keys without regard to case; unknown keys, the two
    // coefficients and values of the wrong type are ignored; a match score outside 50..150 and a
    // level outside Easy..Hard are ignored). "IsFetchedRemoteSettings" goes to the preference store.
    void ReadJson(const nlohmann::json& object);

    // Remote texts as the settings read them: a whole number (anything else 0) and a decimal number.
    static int ParseRemoteInt(std::string_view text);
    static float ParseRemoteFloat(std::string_view text);
};

} // namespace hearts
