/*
 * Keeps the design and the user type as integers in the active preference store and maps designs
 * to scene names and back. No value is cached, so each getter reads the store again, and UserType
 * also consults GameDesign for its fallback.
 */
#include "persistence/GlobalSettingsManager.h"

#include "engine/PreferenceStore.h"

namespace hearts {

std::string GlobalSettingsManager::SceneName(hearts::GameDesign design) {
    for (const auto& [d, name] : ScenesDict) {
        if (d == design) {
            return std::string(name);
        }
    }
    return std::string(splashID);
}

hearts::GameDesign GlobalSettingsManager::GameDesign() {
    // The default -1 fails the test below, so a missing key gives None just as a stored 7 does.
    const int stored = engine::PreferenceStore::active().GetInt(GAME_TYPE_SELECTION_PP, -1);
    // A value no design has (a damaged store) reads as no choice made yet.
    return stored == 0 || stored == 1 ? static_cast<hearts::GameDesign>(stored) : hearts::GameDesign::None;
}

void GlobalSettingsManager::SetGameDesign(hearts::GameDesign design) {
    engine::PreferenceStore::active().SetInt(GAME_TYPE_SELECTION_PP, static_cast<int>(design));
}

hearts::UserType GlobalSettingsManager::UserType() {
    // The fallback is never written back, so until a type is stored the answer follows the design:
    // Old gives 1, Mint or None gives 0.
    const int fallback =
        static_cast<int>(GameDesign() == hearts::GameDesign::Old ? hearts::UserType::NonOrganicTarget
                                                                 : hearts::UserType::Organic);
    const int stored = engine::PreferenceStore::active().GetInt(USER_TYPE_PP, fallback);
    // A value no user type has reads as if nothing were stored.
    return static_cast<hearts::UserType>(stored >= 0 && stored <= 2 ? stored : fallback);
}

void GlobalSettingsManager::SetUserType(hearts::UserType type) {
    engine::PreferenceStore::active().SetInt(USER_TYPE_PP, static_cast<int>(type));
}

hearts::GameDesign GlobalSettingsManager::GetDesignBySceneName(std::string_view name) {
    return name == newSceneID ? hearts::GameDesign::Mint : hearts::GameDesign::Old;
}

} // namespace hearts
