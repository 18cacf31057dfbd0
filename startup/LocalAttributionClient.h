#pragma once
// The game's own install-attribution client: the conversion data is a JSON object in a file (the
// `--attribution` file, else "attribution.json" in the data folder). Started, it calls its listener
// at once on the main thread: the success callback with the file's text, or, when there is no file
// or it holds no JSON object, the failure callback (so a first launch never waits for the time-out).
// Its log lines go to the debug log as "[AppsFlyer] tag: text".

#include "startup/IAttributionClient.h"

#include <filesystem>

namespace hearts {

class LocalAttributionClient : public IAttributionClient {
public:
    explicit LocalAttributionClient(std::filesystem::path file) : file_(std::move(file)) {}

    void Start(const std::string& devKey, const std::string& appId, IAttributionListener& listener) override;
    void Stop() override {}
    void Log(std::string_view tag, std::string_view text) override;
    std::optional<ConversionData> ConvertJson(std::string_view json) override;

    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

private:
    std::filesystem::path file_;
};

} // namespace hearts
