#pragma once
// What a seat's name may be. One rule wherever a name comes into the game: typed in the rename
// panel, read from the preferences, read from the save file. A name is 1 to 9 characters as UTF-16
// counts them (an emoji beyond U+FFFF counts two), well-formed UTF-8 without control characters;
// spaces are letters like any other. Every name the rule accepts is a few dozen bytes at most.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hearts {

class PlayerNameRule {
public:
    static constexpr int kMinLength = 1;
    static constexpr int kMaxLength = 9;

    // The length as the rule counts it.
    static std::size_t Length(std::string_view name);
    // Why `name` cannot be a name, in words for the player; nothing when it can.
    static std::optional<std::string> Refusal(std::string_view name);
    static bool Accepts(std::string_view name) { return !Refusal(name).has_value(); }
};

} // namespace hearts
