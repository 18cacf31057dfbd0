// The remote settings file, and each remote value's parser, both on the raw input and on every value
// the file gives for a key the game reads.

#include "FuzzSupport.h"

#include "core/FileRemoteSettings.h"
#include "core/HeartsSettings.h"
#include "persistence/GlobalSettingsManager.h"
#include "startup/GameManager.h"
#include "startup/RemoteConfigOtherGamesLoader.h"
#include "startup/TargerDataConversion.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

void ParseEveryWay(const std::string& text) {
    using namespace hearts;
    (void)HeartsSettings::ParseRemoteInt(text);
    if (!std::isfinite(HeartsSettings::ParseRemoteFloat(text))) {
        std::abort(); // a coefficient the animations cannot use
    }
    (void)GlobalSettingsManager::GetDesignBySceneName(text);
    (void)GameManager::ColorStyleFromText(text);
    try {
        (void)TargerDataConversion::Parse(text);
    } catch (const std::invalid_argument&) {
        // refused with its reason, as the design choice expects
    }
    (void)other_games::RemoteConfigOtherGamesLoader::Read(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParseEveryWay(std::string(reinterpret_cast<const char*>(data), size));
    hearts::FileRemoteSettings remote(fuzz::FileWith("remote-config.json", data, size));
    for (const char* key :
         {"new_user_organic_scene", "target_conversion_data", "color_style", "card_confirmation",
          "slow_card_animation", "animation_slow_coef", "animation_quick_coef", "other_games_android"}) {
        ParseEveryWay(remote.GetRemoteConfigValue(key, ""));
    }
    return 0;
}
