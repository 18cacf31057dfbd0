/*
 * Loads a flat JSON object into a map of texts and answers lookups from that map, so a lookup
 * never touches the disk. Each Reload starts from an empty map, and a failed one leaves it empty.
 */
#include "core/FileRemoteSettings.h"

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <system_error>

namespace hearts {

FileRemoteSettings::FileRemoteSettings(std::filesystem::path path) : path_(std::move(path)) {
    Reload();
}

bool FileRemoteSettings::Reload() {
    // Clearing first means no old value survives a failed read; values put in with Set are dropped
    // too.
    values_.clear();
    loaded_ = false;
    if (path_.empty()) {
        return false;
    }
    std::error_code error;
    std::optional<std::string> text = engine::readFile(path_, error, kMaxFileBytes);
    if (!text) {
        // A file that does not exist is an ordinary case and stays silent, while other read
        // failures are logged.
        if (error != std::errc::no_such_file_or_directory) {
            engine::Log::warning("Remote settings file cannot be read: " + path_.string());
        }
        return false;
    }
    std::optional<nlohmann::json> doc = engine::Json::parse(*text, 8);
    if (!doc || !doc->is_object()) {
        engine::Log::warning("Remote settings file is not a JSON object: " + path_.string());
        return false;
    }
    for (const auto& [key, value] : doc->items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // The number 2 is stored as the text 2 and true as the text true, so callers handle
            // text only.
            values_[key] = engine::Json::dump(value);
        } else {
            // A list, an object or null where a setting's text belongs: that setting keeps its default.
            engine::Log::warning("Remote setting \"" + key + "\" in " + path_.string() +
                                 " is not text, a number or true/false: its default is used");
        }
    }
    // Skipped entries do not count as a failure; even an empty object is a successful load.
    loaded_ = true;
    return true;
}

std::string FileRemoteSettings::GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) {
        return std::string(defaultValue);
    }
    return it->second;
}

} // namespace hearts
