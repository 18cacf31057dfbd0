/*
 * Reads two optional string lists out of a JSON object. Parse checks the outer shape and ReadList
 * checks each list; wrong shapes are reported by exception, so a caller gets a complete result or
 * none.
 */
#include "startup/TargerDataConversion.h"

#include "engine/Json.h"

#include <stdexcept>

namespace hearts {

namespace {

// A missing key and an explicit null both give nullopt, while [] gives a list that is present but
// empty.
std::optional<std::vector<std::string>> ReadList(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* list = engine::Json::findKey(object, key);
    if (!list || list->is_null()) {
        return std::nullopt;
    }
    if (!list->is_array()) {
        throw std::invalid_argument(std::string(key) + " is not an array");
    }
    std::vector<std::string> out;
    for (const nlohmann::json& item : *list) {
        // One wrong item rejects the whole setting: ["ads_net", 5] throws and does not return just
        // "ads_net".
        if (!item.is_string()) {
            throw std::invalid_argument(std::string(key) + " holds a value that is not a string");
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

} // namespace

TargerDataConversion TargerDataConversion::Parse(std::string_view json) {
    std::optional<nlohmann::json> doc = engine::Json::parse(json, 8);
    if (!doc) {
        throw std::invalid_argument("the setting is not JSON");
    }
    if (!doc->is_object()) {
        throw std::invalid_argument("the setting is not a JSON object");
    }
    TargerDataConversion out;
    out.MediaSources = ReadList(*doc, "media_sources");
    out.AfSites = ReadList(*doc, "af_sites");
    return out;
}

} // namespace hearts
