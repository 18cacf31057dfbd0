// The remote settings file, and each remote value's parser on any text.

#include "FuzzSupport.h"

#include "core/FileRemoteSettings.h"
#include "core/HeartsSettings.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hearts;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)HeartsSettings::ParseRemoteInt(text);
    (void)HeartsSettings::ParseRemoteFloat(text);

    FileRemoteSettings remote(fuzz::FileWith("remote-config.json", data, size));
    for (const char* key : {"card_confirmation", "animation_slow_coef"}) {
        const std::string value = remote.GetRemoteConfigValue(key, "");
        (void)HeartsSettings::ParseRemoteInt(value);
        (void)HeartsSettings::ParseRemoteFloat(value);
    }
    return 0;
}
