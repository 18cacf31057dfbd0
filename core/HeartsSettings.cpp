/*
 * Answers how a match is played and animated from three sources: the record's own fields, the
 * remote settings and the preference store. The two flag getters check a mark in the preference
 * store, shared by every record, to choose between the remote value and the field; CopyOf sets
 * that mark on the first copy. The coefficients are read from the remote settings on each call,
 * and the duration methods combine them with the slow-animation flag. ToJson writes what the
 * getters answer, while ReadJson fills the fields and the mark.
 */
#include "core/HeartsSettings.h"

#include "core/GameServices.h"
#include "engine/Json.h"
#include "engine/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace hearts {

namespace {

// The shortest decimal that reads back as `value` (0.7f is stored as 0.7, not 0.699999988079071).
nlohmann::ordered_json StoredFloat(float value) {
    // Null is written when the conversion gives no number.
    const nlohmann::json shortest = engine::Json::fromFloat(value);
    return shortest.is_number() ? nlohmann::ordered_json(shortest.get<double>()) : nlohmann::ordered_json();
}

// from_chars skips no leading blanks, and the parsers below reject leftover characters, so without
// this "1\n" would read as 0.
std::string_view Trim(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Only the number 1 switches a flag on: "0", "2" and "true" all read as off.
bool RemoteFlag(std::string_view key) {
    return HeartsSettings::ParseRemoteInt(GameServices::RemoteSettings().GetRemoteConfigValue(key, "0")) == 1;
}

float RemoteCoef(std::string_view key) {
    float v = HeartsSettings::ParseRemoteFloat(GameServices::RemoteSettings().GetRemoteConfigValue(key, "1"));
    // A coefficient scales animation durations: negative or absurd values would stall or break the
    // card motion, so they are kept within a sane range.
    return std::clamp(v, 0.0f, HeartsSettings::kMaxAnimationCoef);
}

} // namespace

HeartsSettings HeartsSettings::SceneDefaults() {
    HeartsSettings s;
    s.matchScore = 100;
    s.shootTheMoon = true;
    s.jackOfDiamonds = false;
    s.difficultyLevel = DifficultyLevel::Normal;
    s.confirmCardSelection = false;
    s.slowCardAnimation = false;
    s.animationSlowCoef = 1.0f;
    s.animationQuickCoef = 1.0f;
    return s;
}

// Takes a non-const record because the first copy writes the remote answers into it. The copy's
// coefficient fields stay 0, which the getters do not notice, as they read the remote settings
// instead.
HeartsSettings HeartsSettings::CopyOf(HeartsSettings& other) {
    HeartsSettings s;
    s.matchScore = other.matchScore;
    s.shootTheMoon = other.shootTheMoon;
    s.jackOfDiamonds = other.jackOfDiamonds;
    s.difficultyLevel = other.difficultyLevel;
    if (!IsFetchedRemoteSettings()) {
        // From now on the two flags are the player's: they keep the values they followed.
        other.confirmCardSelection = other.ConfirmCardSelection();
        other.slowCardAnimation = other.SlowCardAnimation();
        // Must come after both reads: once the mark is set the getters return the fields, so
        // setting it earlier would keep the old field values and lose the remote ones.
        SetIsFetchedRemoteSettings(true);
    }
    s.confirmCardSelection = other.confirmCardSelection;
    s.slowCardAnimation = other.slowCardAnimation;
    return s;
}

bool HeartsSettings::ConfirmCardSelection() const {
    return IsFetchedRemoteSettings() ? confirmCardSelection : RemoteFlag(kCardConfirmationKey);
}

bool HeartsSettings::SlowCardAnimation() const {
    return IsFetchedRemoteSettings() ? slowCardAnimation : RemoteFlag(kSlowCardAnimationKey);
}

float HeartsSettings::AnimationSlowCoef() const {
    return RemoteCoef(kAnimationSlowCoefKey);
}

float HeartsSettings::AnimationQuickCoef() const {
    return RemoteCoef(kAnimationQuickCoefKey);
}

bool HeartsSettings::LongTrickPause() {
    return engine::PreferenceStore::active().GetInt(kLongTrickPauseKey, 0) == 1;
}

void HeartsSettings::SetLongTrickPause(bool value) {
    engine::PreferenceStore::active().SetInt(kLongTrickPauseKey, value ? 1 : 0);
}

bool HeartsSettings::IsFetchedRemoteSettings() {
    return engine::PreferenceStore::active().GetInt(kFetchedRemoteKey, 0) == 1;
}

void HeartsSettings::SetIsFetchedRemoteSettings(bool value) {
    engine::PreferenceStore::active().SetInt(kFetchedRemoteKey, value ? 1 : 0);
}

// From 120 the sum 170 passes the top and wraps to 50; from -200 the sum -150 is lifted to 50 by
// the clamp.
int HeartsSettings::NextMatchScore(int current) {
    // Computed wide: a stored value near the int limit must not overflow.
    long long n = static_cast<long long>(current) + kMatchScoreStep;
    if (n > kMaxMatchScore) {
        n = kMinMatchScore;
    }
    return static_cast<int>(std::clamp<long long>(n, kMinMatchScore, kMaxMatchScore));
}

// With slow animation on and a quick coefficient of 2 this gives 3 s; with it off and a slow
// coefficient of 0.5 it gives 0.4 s.
float HeartsSettings::PassPickUpDuration() const {
    return SlowCardAnimation() ? AnimationQuickCoef() * 1.5f : AnimationSlowCoef() * 0.8f;
}

float HeartsSettings::CollectTrickDuration() const {
    return SlowCardAnimation() ? AnimationQuickCoef() * 1.5f : AnimationSlowCoef() * 0.7f;
}

float HeartsSettings::PlayCardDuration() const {
    return SlowCardAnimation() ? 0.4f * AnimationQuickCoef() : 0.15f * AnimationSlowCoef();
}

// Goes through the getters, not the fields, so before the first copy the two flags hold the remote
// answers even if the fields differ.
HeartsSettings::StoredValues HeartsSettings::Stored() const {
    StoredValues v;
    v.matchScore = MatchScore();
    v.shootTheMoon = ShootTheMoon();
    v.jackOfDiamonds = JackOfDiamonds();
    v.difficultyLevel = static_cast<int>(GetDifficultyLevel());
    v.confirmCardSelection = ConfirmCardSelection();
    v.slowCardAnimation = SlowCardAnimation();
    v.animationSlowCoef = AnimationSlowCoef();
    v.animationQuickCoef = AnimationQuickCoef();
    v.isFetchedRemoteSettings = IsFetchedRemoteSettings();
    return v;
}

nlohmann::ordered_json HeartsSettings::ToJson() const {
    const StoredValues v = Stored();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["MatchScore"] = v.matchScore;
    j["ShootTheMoon"] = v.shootTheMoon;
    j["JackOfDiamonds"] = v.jackOfDiamonds;
    j["DifficultyLevel"] = v.difficultyLevel;
    j["ConfirmCardSelection"] = v.confirmCardSelection;
    j["SlowCardAnimation"] = v.slowCardAnimation;
    j["AnimationSlowCoef"] = StoredFloat(v.animationSlowCoef);
    j["AnimationQuickCoef"] = StoredFloat(v.animationQuickCoef);
    j["IsFetchedRemoteSettings"] = v.isFetchedRemoteSettings;
    return j;
}

void HeartsSettings::ReadJson(const nlohmann::json& object) {
    if (!object.is_object()) {
        return;
    }
    // Read into a local first, so that a number outside the range never reaches the field and the
    // current score stays.
    int score = 0;
    if (engine::Json::read(object, "MatchScore", score) && IsValidMatchScore(score)) {
        matchScore = score;
    }
    engine::Json::read(object, "ShootTheMoon", shootTheMoon);
    engine::Json::read(object, "JackOfDiamonds", jackOfDiamonds);
    int level = 0;
    if (engine::Json::read(object, "DifficultyLevel", level) && level >= 0 && level <= 2) {
        difficultyLevel = static_cast<DifficultyLevel>(level);
    }
    engine::Json::read(object, "ConfirmCardSelection", confirmCardSelection);
    engine::Json::read(object, "SlowCardAnimation", slowCardAnimation);
    bool fetched = false;
    if (engine::Json::read(object, "IsFetchedRemoteSettings", fetched)) {
        // This reaches beyond the record: the mark is shared, so a stored false makes the flag
        // getters of every record follow the remote settings again, whatever was just read into
        // the fields.
        SetIsFetchedRemoteSettings(fetched);
    }
}

// The whole text must be one number that fits an int: " +7\n" gives 7, while "1.5", "12abc", an
// empty text and an overflowing number give 0. The plus is dropped by hand because from_chars does
// not accept one.
int HeartsSettings::ParseRemoteInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return 0;
    }
    return value;
}

float HeartsSettings::ParseRemoteFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", so the finite check is what turns those into 0.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return 0.0f;
    }
    return value;
}

} // namespace hearts
