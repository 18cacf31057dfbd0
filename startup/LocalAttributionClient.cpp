/*
 * Plays an attribution service from a local file. Start reads the file and reports to the listener
 * exactly once before it returns, so the listener must be ready for the callback when it calls
 * Start.
 */
#include "startup/LocalAttributionClient.h"

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <system_error>

namespace hearts {

void LocalAttributionClient::Start(const std::string& devKey, const std::string& appId,
                                   IAttributionListener& listener) {
    (void)devKey;
    (void)appId;
    std::error_code error;
    std::optional<std::string> text =
        file_.empty() ? std::nullopt : engine::readFile(file_, error, kMaxFileBytes);
    if (!text) {
        // With an empty path no read takes place and the error code stays clear, so that case is
        // tested by itself.
        listener.onConversionDataFail(error == std::errc::no_such_file_or_directory || file_.empty()
                                          ? "no attribution data"
                                          : "attribution data cannot be read: " + file_.string());
        return;
    }
    // The conversion serves only as a check here; the listener gets the raw text.
    if (!ConvertJson(*text)) {
        listener.onConversionDataFail("attribution data is not a JSON object: " + file_.string());
        return;
    }
    listener.onConversionDataSuccess(*text);
}

void LocalAttributionClient::Log(std::string_view tag, std::string_view text) {
    engine::Log::info("[AppsFlyer] " + std::string(tag) + ": " + std::string(text));
}

std::optional<ConversionData> LocalAttributionClient::ConvertJson(std::string_view json) {
    std::optional<nlohmann::json> doc = engine::Json::parse(json, 8);
    if (!doc || !doc->is_object()) {
        return std::nullopt;
    }
    ConversionData data;
    for (const auto& [key, value] : doc->items()) {
        // Strings are stored bare, since dumping them would add quotes; other values keep their
        // JSON text, so 3 becomes "3" and true becomes "true".
        data[key] = value.is_string() ? value.get<std::string>() : engine::Json::dump(value);
    }
    return data;
}

} // namespace hearts
