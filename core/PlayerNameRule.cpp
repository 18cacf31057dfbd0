/*
 * Measures a name in UTF-16 units and words the first broken rule for the player, testing the text
 * before its length so that the counts are taken from well-formed UTF-8.
 */
#include "core/PlayerNameRule.h"

#include "engine/Utf8.h"

namespace hearts {

std::size_t PlayerNameRule::Length(std::string_view name) {
    return engine::utf8::Utf16Length(name);
}

std::optional<std::string> PlayerNameRule::Refusal(std::string_view name) {
    if (engine::utf8::SanitizeLine(name) != name) {
        return "A name cannot hold control characters or broken text.";
    }
    const std::size_t length = Length(name);
    if (length < static_cast<std::size_t>(kMinLength)) {
        return "A name needs at least one character.";
    }
    if (length > static_cast<std::size_t>(kMaxLength)) {
        // Five emoji count 10 units but 5 characters, so the two lengths differ and the message
        // explains the count.
        const bool wide = length != engine::utf8::Length(name);
        const std::string most = "A name has at most " + std::to_string(kMaxLength) + " characters";
        return wide ? most + "; an emoji counts as two." : most + ".";
    }
    return std::nullopt;
}

} // namespace hearts
