#include "core/PlayerNameRule.h"

#include <gtest/gtest.h>

using hearts::PlayerNameRule;

TEST(PlayerNameRuleTest, NamesFromAnywhereAreJudgedAlike) {
    const std::string card = "\xF0\x9F\x83\x8F"; // beyond U+FFFF: two units
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"A", true},
        {"Zoë", true},
        {"ABCDEFGHI", true},
        {"ABCDEFGHIJ", false},
        {"ééééééééé", true}, // nine two-byte letters
        {card + card + card + card + "x", true},
        {card + card + card + card + card, false},
        {"   ", true},
        {"Ann\n", false},        // a control character
        {"Ann\x7F", false},      // DEL
        {"Ann\xC2\x85", false},  // a C1 control
        {"Ann\xFF", false},      // not UTF-8
        {"\xC0\xAF", false},     // an overlong form
        {"\xED\xA0\x80", false}, // a lone surrogate
        {std::string("A\0B", 3), false},
    };
    for (const auto& [name, accepted] : cases) {
        EXPECT_EQ(PlayerNameRule::Accepts(name), accepted) << name;
        EXPECT_EQ(PlayerNameRule::Refusal(name).has_value(), !accepted) << name;
    }
}
