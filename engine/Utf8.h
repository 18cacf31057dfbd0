#pragma once
// UTF-8 helpers for text editing: code points are the unit a user types and deletes.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Number of code points; an invalid byte counts as one.
std::size_t Length(std::string_view s);
// Byte offset of code point `index` (clamped to the end).
std::size_t Offset(std::string_view s, std::size_t index);
// Byte length of the well-formed sequence starting at s[0], or 0 when it is not one (bad lead byte,
// missing or wrong continuation bytes, overlong form, surrogate, beyond U+10FFFF).
std::size_t SequenceLength(std::string_view s);
// Length in UTF-16 code units: a code point beyond U+FFFF (most emoji) counts two; an invalid
// byte counts as one.
std::size_t Utf16Length(std::string_view s);
// The text with every ill-formed byte and every control character (C0, DEL and C1)
// removed: what a single-line field may hold.
std::string SanitizeLine(std::string_view s);

} // namespace engine::utf8
