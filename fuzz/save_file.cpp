// The save file: the envelope, the match record and the settings record. What the reader accepts
// must write out and read back identically (the game never writes a record it would refuse).

#include "FuzzSupport.h"

#include "core/HeartsData.h"
#include "engine/Json.h"
#include "persistence/GameplaySettingsManager.h"
#include "persistence/SaveManager.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hearts;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<nlohmann::ordered_json> records = SaveManager::ParseEnvelope(text, why);
    if (!records) {
        return 0;
    }
    for (auto it = records->begin(); it != records->end(); ++it) {
        const nlohmann::json record(*it);
        if (engine::Json::equalsIgnoreCase(it.key(), "gamestate_data")) {
            std::optional<HeartsData> match = HeartsData::FromJson(record, why);
            if (match) {
                const nlohmann::json written = nlohmann::json::parse(match->ToJson().dump());
                std::optional<HeartsData> back = HeartsData::FromJson(written, why);
                if (!back || nlohmann::json::parse(back->ToJson().dump()) != written) {
                    std::abort(); // the game would write a record it cannot read back
                }
            }
        } else if (engine::Json::equalsIgnoreCase(it.key(), "app_settings")) {
            GameplaySettingsManager::Settings settings;
            GameplaySettingsManager::ReadRecord(record, settings);
        }
    }
    return 0;
}
