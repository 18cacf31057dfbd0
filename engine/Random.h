#pragma once
// Seedable random numbers that repeat exactly on every platform and standard library.
//
// Random::Generator is xoshiro256** seeded through splitmix64; ranges are mapped by rejection, so they
// are unbiased and depend only on the 64-bit draws (no std::uniform_int_distribution, whose output
// differs between standard libraries). The static members use one process-wide generator, seeded from
// std::random_device and the clock on first use unless seed() is called first (`--seed`).
// Main thread only: the global generator has no lock.

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    class Generator {
    public:
        explicit Generator(std::uint64_t seed = 0) { reseed(seed); }
        void reseed(std::uint64_t seed);

        std::uint64_t next64();
        // Uniform in [0, bound); 0 when bound is 0.
        std::uint64_t below(std::uint64_t bound);
        // Uniform in [minIncl, maxExcl); minIncl when maxExcl <= minIncl.
        int range(int minIncl, int maxExcl);
        // Uniform in [0, 1) on a grid of 2^-24 (every value exactly representable, never 1.0f).
        float value();
        // Uniform in [0, 1) on a grid of 2^-53.
        double valueDouble();

    private:
        std::array<std::uint64_t, 4> s_{};
    };

    // The global generator: seed, draws and direct access.
    static void seed(std::uint64_t seed);
    // Reseeds from std::random_device and the clock and returns the seed used.
    static std::uint64_t seedFromEntropy();
    // The seed of the global generator (to log, so that a run can be repeated).
    static std::uint64_t currentSeed();

    static std::uint64_t next64() { return global().next64(); }
    static std::uint64_t below(std::uint64_t bound) { return global().below(bound); }
    static int range(int minIncl, int maxExcl) { return global().range(minIncl, maxExcl); }
    static float value() { return global().value(); }
    static double valueDouble() { return global().valueDouble(); }

    static Generator& global();
};

} // namespace engine
