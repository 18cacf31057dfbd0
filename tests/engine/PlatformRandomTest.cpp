/*
 * Checks the engine's random numbers: exact draws for a fixed seed, repeatable runs, range bounds
 * and an even spread. Tests with their own generators give them fixed seeds, so even the
 * statistical checks come out the same on each run. The static Random calls share one global
 * generator, so tests that use it seed it before they compare draws.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

using engine::Random;

namespace {

TEST(PlatformRandomTest, KnownSeedGivesKnownDrawsOnEveryPlatform) {
    // xoshiro256** seeded through splitmix64; these numbers were computed independently and must
    // never change, or seeded games and saved repro seeds stop repeating.
    Random::Generator g(42);
    EXPECT_EQ(g.next64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(g.next64(), 0x6104d9866d113a7eull);
    EXPECT_EQ(g.next64(), 0xae17533239e499a1ull);
    EXPECT_EQ(g.next64(), 0xecb8ad4703b360a1ull);

    // A fresh generator, so the rolls start at the first draw of seed 42 and not at the fifth. The
    // upper bound is exclusive: range(1, 7) is a six-sided die.
    Random::Generator dice(42);
    std::vector<int> rolls;
    for (int i = 0; i < 10; ++i) {
        rolls.push_back(dice.range(1, 7));
    }
    EXPECT_EQ(rolls, (std::vector<int>{1, 1, 6, 6, 5, 1, 5, 4, 5, 6}));
}

TEST(PlatformRandomTest, SameSeedSameDrawsDifferentSeedDifferentDraws) {
    auto draws = [](std::uint64_t seed) {
        Random::seed(seed);
        std::vector<std::uint64_t> out;
        for (int i = 0; i < 5; ++i) {
            out.push_back(Random::next64());
            // Negative values wrap to huge unsigned ones, but equal draws stay equal, which is
            // what the comparison needs.
            out.push_back(static_cast<std::uint64_t>(Random::range(-50, 50)));
            out.push_back(static_cast<std::uint64_t>(Random::value() * 1e6f));
        }
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    Random::seed(123);
    EXPECT_EQ(Random::currentSeed(), 123u);

    // Instances do not disturb the global generator.
    Random::seed(9);
    std::uint64_t first = Random::next64();
    Random::seed(9);
    // Same seed, drawn twice: with shared state the global generator would then give its third
    // draw, not its first.
    Random::Generator other(9);
    other.next64();
    other.next64();
    EXPECT_EQ(Random::next64(), first);

    // Reseeding an instance starts its sequence over.
    Random::Generator g(5);
    std::uint64_t a = g.next64();
    g.next64();
    g.reseed(5);
    EXPECT_EQ(g.next64(), a);
}

TEST(PlatformRandomTest, EntropySeedIsReportedSoARunCanBeRepeated) {
    std::uint64_t seed = Random::seedFromEntropy();
    EXPECT_EQ(Random::currentSeed(), seed);
    std::uint64_t x = Random::next64();
    Random::seed(seed);
    EXPECT_EQ(Random::next64(), x);
}

TEST(PlatformRandomTest, RangeStaysInsideItsBounds) {
    struct Case {
        int min, max;
    };
    Random::Generator g(1);
    // A range of {0, 1} can only give 0. INT_MIN to INT_MAX spans 2^32 - 1 values, so its width
    // does not fit in an int.
    for (Case c : {Case{0, 1}, Case{0, 2}, Case{-3, 3}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX},
                   Case{INT_MIN, INT_MIN + 1}, Case{-1000000, -999990}}) {
        for (int i = 0; i < 2000; ++i) {
            int v = g.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    // An empty range gives its lower end.
    EXPECT_EQ(g.range(5, 5), 5);
    EXPECT_EQ(g.range(5, 2), 5);
    EXPECT_EQ(g.below(0), 0u);
    EXPECT_EQ(g.below(1), 0u);
}

TEST(PlatformRandomTest, SmallRangeIsUniform) {
    Random::Generator g(2024);
    constexpr int kDraws = 60000;
    std::array<int, 6> counts{};
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<size_t>(g.range(0, 6))];
    }
    double chi2 = 0;
    for (int c : counts) {
        double expected = kDraws / 6.0;
        // Each face is expected 10000 times; one face at 10100 adds 100 * 100 / 10000 = 1 to the
        // sum.
        chi2 += (c - expected) * (c - expected) / expected;
    }
    EXPECT_LT(chi2, 20.5) << "5 degrees of freedom, p < 0.001"; // fixed seed: deterministic
}

TEST(PlatformRandomTest, LargeBoundHasNoModuloBias) {
    // With bound = 2/3 of 2^64 a plain `next % bound` puts two thirds of the draws in the lower half.
    const std::uint64_t bound = 0xAAAAAAAAAAAAAAAAull;
    Random::Generator g(77);
    int lower = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        // Under a plain modulo the top third of the raw draws would fold onto the lower half,
        // giving 1/3 + 1/3 = 2/3, far outside the 0.02 allowed below.
        std::uint64_t v = g.below(bound);
        ASSERT_LT(v, bound);
        lower += v < bound / 2 ? 1 : 0;
    }
    EXPECT_NEAR(lower / double(kDraws), 0.5, 0.02);
}

TEST(PlatformRandomTest, UnitValuesAreInHalfOpenRange) {
    Random::Generator g(3);
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        float f = g.value();
        double d = g.valueDouble();
        ASSERT_GE(f, 0.0f);
        // The float has its own check because a double just under 1 can round up to 1.0f when
        // narrowed.
        ASSERT_LT(f, 1.0f);
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        sum += f;
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

} // namespace
