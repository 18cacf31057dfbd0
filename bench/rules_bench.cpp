// Speed of the pure rules: whole hands played by the simulator, and the legal-card function.

#include "core/rules/BotPolicy.h"
#include "core/rules/Deal.h"
#include "core/rules/HandSimulator.h"
#include "core/rules/Legal.h"
#include "core/rules/SeededRandom.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace hearts;

// Seeded deal (shuffle included), passing by hand number, 13 tricks, scoring with both options.
void BM_HandNormalPlayers(benchmark::State& state) {
    // Both rule options are on here, while CollectPositions uses the default ones.
    const HandSimulator sim(RuleOptions{true, true}, DifficultyLevel::Normal);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // The hand number follows the seed: seed 1 plays as hand 2, seed 3 as hand 4 and seed 4 as
        // hand 1. Consecutive iterations thus run through hands 1 to 4, and the average mixes
        // their different passes.
        const HandResult r = sim.PlaySeeded(seed, static_cast<int>(seed % 4) + 1);
        // Without this the compiler could drop work whose result nobody reads.
        benchmark::DoNotOptimize(r.scores);
        ++seed;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = hands");
}
BENCHMARK(BM_HandNormalPlayers);

// The same hands into one record kept from hand to hand, as a caller playing many hands does.
void BM_HandNormalPlayersKeptRecord(benchmark::State& state) {
    const HandSimulator sim(RuleOptions{true, true}, DifficultyLevel::Normal);
    // Declared outside the loop so that storage held by the record can be reused by the next hand.
    HandResult r;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // Seeds and hand numbers match BM_HandNormalPlayers, so a difference in time comes from
        // how the record is kept.
        sim.PlaySeededInto(r, seed, static_cast<int>(seed % 4) + 1);
        benchmark::DoNotOptimize(r.scores);
        ++seed;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = hands");
}
BENCHMARK(BM_HandNormalPlayersKeptRecord);

// Same seeds, hand numbers and rule options as BM_HandNormalPlayers; only the level differs, so
// the two rates can be compared directly.
void BM_HandEasyPlayers(benchmark::State& state) {
    const HandSimulator sim(RuleOptions{true, true}, DifficultyLevel::Easy);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const HandResult r = sim.PlaySeeded(seed, static_cast<int>(seed % 4) + 1);
        benchmark::DoNotOptimize(r.scores);
        ++seed;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandEasyPlayers);

// The deal alone, to tell shuffling from playing.
void BM_SeededDeal(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // Seeds count up from 1 as in the whole-hand cases, so this time can be set against
        // theirs.
        const Hands hands = DealFromSeed(seed++);
        benchmark::DoNotOptimize(hands);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeededDeal);

// What a player sees when choosing a card, copied by value so it outlives the simulated hand. At
// most three cards lie in the trick before a seat plays; only the first trickSize entries of trick
// count.
struct Position {
    CardSet hand;
    std::array<CardData, 3> trick;
    int trickSize;
    bool heartsBroken;
};

// Every position met in a few hundred simulated hands.
std::vector<Position> CollectPositions() {
    std::vector<Position> positions;
    HandSimulator sim(RuleOptions{}, DifficultyLevel::Normal);
    // The recorder writes to positions through a reference, so the simulator must not be played
    // after that vector is gone; here both are locals of one function.
    SeatPolicy recorder{DifficultyLevel::Normal,
                        [&positions](const PlayView& v) {
                            Position p{v.hand, {}, static_cast<int>(v.trick.size()), v.heartsBroken};
                            for (std::size_t i = 0; i < v.trick.size(); ++i) {
                                p.trick[i] = v.trick[i];
                            }
                            positions.push_back(p);
                            // After recording, the seat answers with the Normal choice, so the
                            // hands continue as Normal players would play them.
                            return ChooseNormalPlay(v.hand, v.legal, v.trick);
                        },
                        {}};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        sim.SetPolicy(seat, recorder);
    }
    // Fixed seeds 0 to 199 give the same positions on every run, with 50 hands for each hand
    // number.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        sim.PlaySeeded(seed, static_cast<int>(seed % 4) + 1);
    }
    return positions;
}

void BM_LegalCards(benchmark::State& state) {
    // Collected before the timed loop, so the simulation is not measured.
    const std::vector<Position> positions = CollectPositions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i];
        const CardSet legal = LegalCards(
            p.hand, std::span<const CardData>(p.trick.data(), static_cast<std::size_t>(p.trickSize)),
            p.heartsBroken);
        benchmark::DoNotOptimize(legal);
        // Wraps to the first position after the last, without a division in the timed loop. The
        // list must not be empty, since positions[i] is read before this check.
        if (++i == positions.size()) {
            i = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LegalCards);

void BM_NormalPlayChoice(benchmark::State& state) {
    const std::vector<Position> positions = CollectPositions();
    // Parallel to positions: legal[i] belongs to positions[i]. Computing it beforehand leaves only
    // the choice in the timed loop.
    std::vector<CardSet> legal;
    for (const Position& p : positions) {
        legal.push_back(LegalCards(
            p.hand, std::span<const CardData>(p.trick.data(), static_cast<std::size_t>(p.trickSize)),
            p.heartsBroken));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i];
        const CardData card = ChooseNormalPlay(
            p.hand, legal[i],
            std::span<const CardData>(p.trick.data(), static_cast<std::size_t>(p.trickSize)));
        benchmark::DoNotOptimize(card);
        if (++i == positions.size()) {
            i = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalPlayChoice);

} // namespace
