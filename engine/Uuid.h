#pragma once
// 128-bit identifiers. NewGuid() draws from the global Random, so a seeded run makes the same ids (and
// the same deck order, which sorts cards by fresh ids). Ids carry the version-4/RFC 4122 variant bits,
// leaving 122 random bits. Order is that of the bytes, which is also the order of ToString().

#include "engine/Random.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Uuid {
public:
    // The nil id, all zero.
    constexpr Uuid() = default;
    explicit constexpr Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Uuid NewGuid();
    static Uuid NewGuid(Random::Generator& generator);
    // Accepts the 36-character 8-4-4-4-12 form in either letter case.
    static std::optional<Uuid> Parse(std::string_view text);

    // Lower-case hexadecimal in the 8-4-4-4-12 form, e.g. "0f8fad5b-d9cb-469f-a165-70867728950e".
    std::string ToString() const;

    bool IsNil() const { return *this == Uuid(); }
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    std::size_t hash() const;

    friend constexpr auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace engine

template <>
struct std::hash<engine::Uuid> {
    std::size_t operator()(const engine::Uuid& id) const noexcept { return id.hash(); }
};
