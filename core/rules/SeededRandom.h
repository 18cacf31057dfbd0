#pragma once

// SeededRandom: a small repeatable random source (SplitMix64) for seeded deals in simulations and
// benchmarks. The same seed always gives the same sequence on every platform.

#include <cstdint>

namespace hearts {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 0) : state_(seed) {}

    // The next 64-bit output.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform whole number in [0, n) for 0 < n < 2^31, without bias: the top 32 bits of one output
    // times n, keeping the high half; an output whose low half falls in the biased zone (probability
    // below n / 2^32) is drawn again.
    int NextInt(int n) {
        const auto bound = static_cast<std::uint32_t>(n);
        std::uint64_t m = (Next() >> 32) * bound;
        auto low = static_cast<std::uint32_t>(m);
        if (low < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = (Next() >> 32) * bound;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<int>(m >> 32);
    }

    int operator()(int n) { return NextInt(n); }

private:
    std::uint64_t state_;
};

} // namespace hearts
