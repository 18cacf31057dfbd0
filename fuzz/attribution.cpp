// The attribution file: read as the game's attribution client reads it at a first launch, and each
// member of the object it holds turned into the conversion data's text.

#include "FuzzSupport.h"

#include "startup/LocalAttributionClient.h"

#include <string>

namespace {

struct Listener : hearts::IAttributionListener {
    std::string data;
    void onConversionDataSuccess(const std::string& conversionData) override { data = conversionData; }
    void onConversionDataFail(const std::string&) override {}
    void onAppOpenAttribution(const std::string&) override {}
    void onAppOpenAttributionFailure(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hearts::LocalAttributionClient client(fuzz::FileWith("attribution.json", data, size));
    Listener listener;
    client.Start("", "", listener);
    if (!listener.data.empty() && !client.ConvertJson(listener.data)) {
        std::abort(); // the client reported data that its own helper cannot convert
    }
    return 0;
}
