#pragma once
// One entry of the other-games showcase, and the list as the remote setting holds it:
//   {"Items":[{"Name":"Spades","Priority":1,"Image":"<Base64 of a PNG or JPEG>","Link":"https://..."}]}
// Keys are matched without regard to case and other keys are ignored; a missing key leaves its field
// empty. "Priority" may be a string or a number; it is read as a decimal integer, and a missing or
// non-integer priority counts as the largest int, so such an entry comes last.
//
// The picture is outside input: Image() refuses Base64 text longer than kMaxImageText and pictures
// larger than kMaxImageSide on either side (before their pixels are allocated), and bytes that are
// not a PNG or JPEG give no picture. Each failure writes "Can`t Decode Image" (with the reason) to the
// debug log and the next request tries again. A decoded picture is kept for the entry's life.

#include "engine/Texture.h"

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hearts::other_games {

class OtherGameData {
public:
    struct DictionaryKeys {
        static constexpr const char* Name = "Name";
        static constexpr const char* Link = "Link";
        static constexpr const char* Image = "Image";
        static constexpr const char* Priority = "Priority";
        static constexpr const char* JSON_DATA = "json_data";
    };

    static constexpr std::size_t kMaxImageText = std::size_t{4} << 20;
    static constexpr int kMaxImageSide = 2048;
    static constexpr int kNoPriority = INT_MAX;

    OtherGameData() = default;
    OtherGameData(std::string name, int priority, std::string image, std::string link)
        : image(std::move(image)), name(std::move(name)), priority(priority), link(std::move(link)) {}

    const std::string& Name() const { return name; }
    int Priority() const { return priority; }
    const std::string& Link() const { return link; }
    // The decoded picture, or null (see above).
    engine::TexturePtr Image();

    // A priority as the JSON text gives it: an optional sign and decimal digits, with spaces around.
    static int ParsePriority(std::string_view text);

    std::string image;
    std::string name;
    int priority = kNoPriority;
    std::string link;

private:
    engine::TexturePtr cachedImage;
};

class OtherGameDataCollection {
public:
    std::vector<OtherGameData> items;

    // The collection, or nothing when `json` is not such an object.
    static std::optional<OtherGameDataCollection> Parse(std::string_view json);
};

} // namespace hearts::other_games
