/*
 * Turns one 64-bit seed into a repeatable stream of draws and maps those draws to integers and
 * fractions. Every mapping goes through next64(), so the results depend on the seed and on the
 * order of calls. The process-wide generator seeds itself on first access unless seed() came
 * first, and its seed is kept so that it can be reported.
 */
#include "engine/Random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {

// Advances x itself, so repeated calls on one variable give successive outputs.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1..63, since a shift by 64 is undefined; the callers use 7 and 45.
constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

struct GlobalState {
    Random::Generator generator;
    std::uint64_t seed = 0;
    bool seeded = false;
};

GlobalState& globalState() {
    static GlobalState s;
    return s;
}

// Two draws fill the high and low halves; the clock is mixed in so the seed does not rest on the
// device alone.
std::uint64_t entropySeed() {
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    seed ^= static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return seed;
}

} // namespace

void Random::Generator::reseed(std::uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    for (auto& word : s_) {
        word = splitmix64(seed);
    }
}

std::uint64_t Random::Generator::next64() {
    // The result is taken from the state before the update; reordering the steps below changes
    // every sequence.
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint64_t Random::Generator::below(std::uint64_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Draws below `threshold` (= 2^64 mod bound) would make the low values more likely; skip them.
    const std::uint64_t threshold = (0 - bound) % bound;
    // For bound 10, 2^64 mod 10 is 6: draws 0 to 5 are skipped, and the rest divide evenly among
    // the ten remainders. One call may therefore use several draws.
    for (;;) {
        std::uint64_t r = next64();
        if (r >= threshold) {
            return r % bound;
        }
    }
}

int Random::Generator::range(int minIncl, int maxExcl) {
    if (maxExcl <= minIncl) {
        return minIncl;
    }
    // Widened first because the span can exceed an int: from -2^31 to 2^31-1 it is 4294967295.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExcl) - minIncl);
    return static_cast<int>(static_cast<std::int64_t>(minIncl) + static_cast<std::int64_t>(below(span)));
}

float Random::Generator::value() {
    // Keeps the top 24 bits, so the largest result is 1 - 2^-24 and the conversion to float is
    // exact.
    return static_cast<float>(next64() >> 40) * 0x1.0p-24f;
}

double Random::Generator::valueDouble() {
    return static_cast<double>(next64() >> 11) * 0x1.0p-53;
}

Random::Generator& Random::global() {
    GlobalState& s = globalState();
    if (!s.seeded) {
        s.seed = entropySeed();
        s.generator.reseed(s.seed);
        s.seeded = true;
    }
    return s.generator;
}

void Random::seed(std::uint64_t seed) {
    GlobalState& s = globalState();
    s.seed = seed;
    s.generator.reseed(seed);
    s.seeded = true;
}

std::uint64_t Random::seedFromEntropy() {
    std::uint64_t seed = entropySeed();
    Random::seed(seed);
    return seed;
}

std::uint64_t Random::currentSeed() {
    // Called for its side effect: it makes sure a seed has been chosen before it is read.
    global();
    return globalState().seed;
}

} // namespace engine
