#pragma once
// The chosen screen design and the user type, kept in the preference store.

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace hearts {

enum class GameDesign : int { None = -1, Mint = 0, Old = 1 };
enum class UserType : int { Organic = 0, NonOrganicTarget = 1, NonOrganicNonTarget = 2 };

class GlobalSettingsManager {
public:
    static constexpr std::string_view GAME_TYPE_SELECTION_PP = "gametype";
    static constexpr std::string_view USER_TYPE_PP = "user_type";

    static constexpr std::string_view splashID = "Splash";
    static constexpr std::string_view orgSceneID = "Old";
    static constexpr std::string_view newSceneID = "Mint";

    // Scene name per design, in this order: Mint, Old, None (the start-up scene).
    static constexpr std::array<std::pair<hearts::GameDesign, std::string_view>, 3> ScenesDict{{
        {hearts::GameDesign::Mint, newSceneID},
        {hearts::GameDesign::Old, orgSceneID},
        {hearts::GameDesign::None, splashID},
    }};
    // The scene of `design`; the start-up scene for a value the table does not hold.
    static std::string SceneName(hearts::GameDesign design);

    // Stored under "gametype"; None (-1) when missing or not a design's value.
    static hearts::GameDesign GameDesign();
    static void SetGameDesign(hearts::GameDesign design);

    // Stored under "user_type"; when missing, NonOrganicTarget if the stored design is Old, else
    // Organic (also for a stored value that is no user type).
    static hearts::UserType UserType();
    static void SetUserType(hearts::UserType type);

    // Mint for "Mint", Old for any other name.
    static hearts::GameDesign GetDesignBySceneName(std::string_view name);
};

} // namespace hearts
