#pragma once
// Helpers over nlohmann::json for stored files: case-insensitive keys, typed reads that skip what does
// not fit, compact writing with a decimal point on every float, and parsing that never throws and
// refuses documents nested too deeply to handle safely.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Json {
public:
    // Deeper documents are refused: dumping, copying and comparing values recurse once per level.
    static constexpr int kDefaultMaxDepth = 64;

    // The document, or nothing when `text` is not JSON or nests more than `maxDepth` arrays/objects
    // (a top-level `{}` is depth 1). Never throws. The depth is checked by a scan of the text before
    // parsing, so hostile input costs one linear pass and no stack.
    static std::optional<nlohmann::json> parse(std::string_view text, int maxDepth = kDefaultMaxDepth);

    // Depth of the deepest array/object in `text` (0 for a scalar); stops counting past `limit`.
    static int nestingDepth(std::string_view text, int limit = std::numeric_limits<int>::max());

    // Compact JSON (no spaces). Floats always carry a decimal point or an exponent ("1.0", "1e+20") so
    // they read back as floats; NaN and infinities are written as null; invalid UTF-8 in strings is
    // replaced by U+FFFD instead of throwing.
    static std::string dump(const nlohmann::json& value);
    // The same, members in their stored order.
    static std::string dump(const nlohmann::ordered_json& value);

    // Pieces of compact JSON text appended to `out`, the same bytes as dump() gives for the value:
    // for records written field by field without building a document first.
    static void appendInt(std::string& out, long long value);
    static void appendBool(std::string& out, bool value) { out += value ? "true" : "false"; }
    static void appendString(std::string& out, std::string_view value);

    // A JSON number holding the shortest decimal that reads back as `value` (0.1f is written "0.1",
    // not "0.10000000149011612"). Non-finite values give null.
    static nlohmann::json fromFloat(float value);

    // The member of `object` named `key`: an exact match first, else the first member whose name
    // equals `key` without regard to ASCII letter case. Null when `object` is not an object or has no
    // such member.
    static const nlohmann::json* findKey(const nlohmann::json& object, std::string_view key);
    static nlohmann::json* findKey(nlohmann::json& object, std::string_view key);

    static bool equalsIgnoreCase(std::string_view a, std::string_view b);

    // Reads member `key` (case-insensitive) of `object` into `out`. False, with `out` untouched, when
    // the member is missing, null, or of a type that does not fit T. See get() for what fits.
    template <class T>
    static bool read(const nlohmann::json& object, std::string_view key, T& out) {
        const nlohmann::json* member = findKey(object, key);
        return member != nullptr && get(*member, out);
    }

    // Converts `value` into `out` when it fits, else leaves `out` untouched and answers false:
    // - bool: only true/false;
    // - integers and enumerations: JSON integers in range, or floats with no fractional part in range;
    // - float/double: any finite number that is in range;
    // - std::string: only strings;
    // - nlohmann::json: any value but null.
    template <class T>
    static bool get(const nlohmann::json& value, T& out);

private:
    template <class I>
    static bool getInteger(const nlohmann::json& value, I& out);
};

template <class I>
bool Json::getInteger(const nlohmann::json& value, I& out) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (!std::in_range<I>(v)) {
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (!std::in_range<I>(v)) {
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 2^63 is exactly representable; anything at or beyond it does not fit any 64-bit integer.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0) {
            return false;
        }
        auto v = static_cast<std::int64_t>(d);
        if (!std::in_range<I>(v)) {
            return false;
        }
        out = static_cast<I>(v);
        return true;
    }
    return false;
}

template <class T>
bool Json::get(const nlohmann::json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return false;
        }
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!getInteger(value, raw)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return getInteger(value, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            return false;
        }
        double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            return false;
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return false;
        }
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        if (value.is_null()) {
            return false;
        }
        out = value;
        return true;
    } else {
        static_assert(!sizeof(T*), "Json::get: unsupported type");
        return false;
    }
}

} // namespace engine
