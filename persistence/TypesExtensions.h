#pragma once

namespace hearts {

// Flags in the preference store are the integers 0 and 1.
class TypesExtensions {
public:
    static constexpr int ToInt(bool value) { return value ? 1 : 0; }
    // Only 1 reads as true; every other value (2, -1, ...) is false.
    static constexpr bool ToBool(int value) { return value == 1; }
};

} // namespace hearts
