#pragma once
// The remote setting "target_conversion_data": which installs count as target installs, as one JSON
// object {"media_sources": [...], "af_sites": [...]} of strings, keys matched without regard to case.
// A missing array leaves that list absent.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hearts {

struct TargerDataConversion {
    std::optional<std::vector<std::string>> MediaSources; // "media_sources"
    std::optional<std::vector<std::string>> AfSites;      // "af_sites"

    // Throws std::invalid_argument (with the reason) for text that is no such object.
    static TargerDataConversion Parse(std::string_view json);
};

} // namespace hearts
