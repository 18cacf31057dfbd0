#pragma once
// Deterministic random source for the asset generators. The standard distributions are not
// portable between library versions, so every draw is computed here from a fixed seed and the
// generated pictures and sounds come out byte for byte the same on every machine.

#include <cstdint>

namespace tools {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // SplitMix64: tiny, fast and good enough for noise textures and sound grain.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

    // Uniform in [-1, 1).
    float Signed() { return Unit() * 2.0f - 1.0f; }

private:
    std::uint64_t state_;
};

// Stateless hash of a lattice point to [0, 1), for value noise that does not depend on draw order.
inline float HashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint64_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343ull ^
                      static_cast<std::uint32_t>(y) * 0xD8163841ull ^ seed * 0xCB1AB31Full;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<float>(h >> 40) * (1.0f / 16777216.0f);
}

} // namespace tools
