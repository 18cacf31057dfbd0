/*
 * Plays the requested number of games, on several threads if asked, and boils scores and decision
 * times down to one row per level. Run deals out game numbers from a shared counter; PlayGame
 * seats the policies for one game and puts its hands through HandSimulator, while TimedPolicy
 * clocks the decisions. Each game has its own result slot and each thread its own Timings, so the
 * workers need no lock. Tallying starts only after the pool has joined and goes through the games
 * by number. Format turns the finished report into text.
 */
#include "tools/arena/Arena.h"

#include "core/rules/BotPolicy.h"
#include "core/rules/Deal.h"
#include "core/rules/HandSimulator.h"
#include "core/rules/HardSeat.h"
#include "core/rules/SeededRandom.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

namespace hearts::arena {

namespace {

// DifficultyLevel values are cast to indexes into arrays of this size, so they must stay within 0
// to 2.
constexpr int kLevels = 3;

struct HandOutcome {
    std::array<int, kSeatCount> scores{};
    int moonShooter = -1;
};

// One deal (or one match's deals) in one rotation.
struct Game {
    std::array<DifficultyLevel, kSeatCount> levels{};
    std::vector<HandOutcome> hands;
    int winner = -1; // seat that won the match, or -1 for a single hand
};

// Decision times in milliseconds, one list per level; each worker thread fills its own copy.
struct Timings {
    std::array<std::vector<float>, kLevels> ms;
};

// Rotation takes no part, so the rotations of one group get the same seed hand by hand and differ
// only in who sits where.
std::uint64_t DealSeed(std::uint64_t seed, long group, int hand) {
    SeededRandom r(seed ^ (static_cast<std::uint64_t>(group) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<std::uint64_t>(hand) << 40));
    return r.Next();
}

// A seat's play and pass, timed.
SeatPolicy TimedPolicy(DifficultyLevel level, HardSeat& hard, std::vector<float>& ms) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t0) {
        return std::chrono::duration<float, std::milli>(Clock::now() - t0).count();
    };
    // For levels other than Hard both functions stay empty, and the wrappers below fall back on
    // ChoosePlayCard and ChoosePassingCards.
    SeatPolicy inner = level == DifficultyLevel::Hard ? hard.Policy() : SeatPolicy{level, {}, {}};
    SeatPolicy timed{level, {}, {}};
    // The list of times is captured by reference and must outlive the policy; Run sizes the
    // timings before any thread starts and doesn't resize them.
    timed.play = [inner, level, &ms, since](const PlayView& view) {
        const Clock::time_point t0 = Clock::now();
        const CardData card =
            inner.play ? inner.play(view) : ChoosePlayCard(level, view.hand, view.legal, view.trick);
        ms.push_back(since(t0));
        return card;
    };
    timed.pass = [inner, level, &ms, since](const PassView& view) {
        const Clock::time_point t0 = Clock::now();
        const std::array<CardData, 3> cards =
            inner.pass ? inner.pass(view) : ChoosePassingCards(level, view.hand);
        ms.push_back(since(t0));
        return cards;
    };
    return timed;
}

Game PlayGame(const ArenaOptions& o, long group, int rotation, Timings& timings) {
    Game game;
    HandSimulator sim(o.rules);
    std::array<std::unique_ptr<HardSeat>, kSeatCount> hard;
    for (int s = 0; s < kSeatCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // With seats hard,normal,normal,normal and rotation 1, the hard level lands on seat 3, as
        // (3 + 1) % 4 is 0.
        const DifficultyLevel level = o.seats[static_cast<std::size_t>((s + rotation) % kSeatCount)];
        game.levels[i] = level;
        HardPlayer::Settings settings;
        if (o.samples > 0) {
            settings.samples = o.samples;
        }
        hard[i] = std::make_unique<HardSeat>(HardPlayer(settings));
        hard[i]->SetRules(o.rules);
        sim.SetPolicy(s, TimedPolicy(level, *hard[i], timings.ms[static_cast<std::size_t>(level)]));
    }
    const bool match = o.matches > 0;
    MatchStanding standing;
    standing.matchScore = match ? o.matchScore : 0;
    for (int handNumber = 1;; ++handNumber) {
        // The totals change after each hand of a match, so they are handed over again before the
        // next one is played.
        for (auto& seat : hard) {
            seat->SetStanding(standing);
        }
        // Single hands cycle through the four passing directions by deal.
        const int number = match ? handNumber : static_cast<int>(group % 4) + 1;
        const HandResult r = sim.PlaySeeded(DealSeed(o.seed, group, handNumber), number);
        game.hands.push_back(HandOutcome{r.scores, r.moonShooter});
        if (!match) {
            return game;
        }
        int highest = 0;
        for (int s = 0; s < kSeatCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            standing.totals[i] += r.scores[i];
            highest = std::max(highest, standing.totals[i]);
        }
        if (highest >= o.matchScore) {
            // The lowest total wins; on a tie min_element picks the first, so the lower seat
            // number takes the match.
            game.winner = static_cast<int>(std::min_element(standing.totals.begin(), standing.totals.end()) -
                                           standing.totals.begin());
            return game;
        }
    }
}

// Nearest-rank percentile: for five values and q = 0.5, ceil(2.5) - 1 gives index 2, the third
// smallest. nth_element reorders the caller's list in doing so. An empty list yields 0.
double Percentile(std::vector<float>& values, double q) {
    if (values.empty()) {
        return 0;
    }
    const auto k = static_cast<std::size_t>(std::min<double>(
        static_cast<double>(values.size()) - 1, std::ceil(q * static_cast<double>(values.size())) - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

} // namespace

ArenaReport Arena::Run() const {
    const ArenaOptions& o = options_;
    const int rotations = o.rotate ? kSeatCount : 1;
    const long units = o.matches > 0 ? o.matches : o.hands; // games to play
    std::vector<Game> games(static_cast<std::size_t>(units));
    std::vector<Timings> timings(static_cast<std::size_t>(o.threads));
    std::atomic<long> next{0};
    const auto work = [&](int thread) {
        // With rotation on, u = 6 is group 1, rotation 2: four consecutive numbers share a deal. A
        // count that is no multiple of four leaves the last group with fewer rotations.
        for (long u = next++; u < units; u = next++) {
            games[static_cast<std::size_t>(u)] = PlayGame(o, u / rotations, static_cast<int>(u % rotations),
                                                          timings[static_cast<std::size_t>(thread)]);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < o.threads; ++t) {
        pool.emplace_back(work, t);
    }
    // The calling thread works as thread 0, so the pool holds one thread fewer than o.threads,
    // which must be at least 1.
    work(0);
    for (std::thread& t : pool) {
        t.join();
    }

    ArenaReport report;
    report.matches = o.matches;
    struct Sum {
        int seats = 0;
        long seatHands = 0;
        double n = 0, sum = 0, sumSq = 0; // over hands: the level's mean points in that hand
        int won = 0, moons = 0;
    };
    std::array<Sum, kLevels> sums{};
    for (DifficultyLevel level : o.seats) {
        ++sums[static_cast<std::size_t>(level)].seats;
    }
    for (const Game& g : games) {
        for (const HandOutcome& h : g.hands) {
            ++report.hands;
            std::array<double, kLevels> points{};
            std::array<int, kLevels> seats{};
            for (int s = 0; s < kSeatCount; ++s) {
                const auto l = static_cast<std::size_t>(g.levels[static_cast<std::size_t>(s)]);
                points[l] += h.scores[static_cast<std::size_t>(s)];
                ++seats[l];
                sums[l].moons += h.moonShooter == s ? 1 : 0;
            }
            for (std::size_t l = 0; l < sums.size(); ++l) {
                if (seats[l] > 0) {
                    // A hand adds one value per level, however many seats that level has, because
                    // scores within a hand depend on each other. Normal seats with 4, 8 and 12
                    // points add a single 8.
                    const double mean = points[l] / seats[l];
                    sums[l].n += 1;
                    sums[l].sum += mean;
                    sums[l].sumSq += mean * mean;
                    sums[l].seatHands += seats[l];
                }
            }
        }
        if (g.winner >= 0) {
            ++sums[static_cast<std::size_t>(g.levels[static_cast<std::size_t>(g.winner)])].won;
        }
    }
    for (std::size_t l = 0; l < sums.size(); ++l) {
        const Sum& s = sums[l];
        if (s.seats == 0) {
            continue;
        }
        LevelReport r;
        r.level = static_cast<DifficultyLevel>(l);
        r.seats = s.seats;
        r.seatHands = s.seatHands;
        r.meanPoints = s.n > 0 ? s.sum / s.n : 0;
        // Sample variance from the running sums: hand means 4 and 8 give (80 - 144 / 2) / 1 = 8,
        // and a half-width of 1.96 * sqrt(8 / 2) = 3.92. Both need at least two hands, and max
        // removes a tiny negative left by rounding.
        const double variance = s.n > 1 ? (s.sumSq - s.sum * s.sum / s.n) / (s.n - 1) : 0;
        r.ci95 = s.n > 1 ? 1.96 * std::sqrt(std::max(0.0, variance) / s.n) : 0;
        r.matchesWon = s.won;
        r.moons = s.moons;
        std::vector<float> all;
        for (Timings& t : timings) {
            all.insert(all.end(), t.ms[l].begin(), t.ms[l].end());
        }
        r.decisions = static_cast<long>(all.size());
        r.maxMs = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
        r.p95Ms = Percentile(all, 0.95);
        r.medianMs = Percentile(all, 0.5);
        report.levels.push_back(r);
    }
    return report;
}

std::string Arena::Format(const ArenaReport& report) const {
    const ArenaOptions& o = options_;
    std::string seats;
    for (DifficultyLevel level : o.seats) {
        seats += (seats.empty() ? "" : ",") + std::string(ToString(level));
    }
    char line[512];
    std::string out;
    // snprintf cuts off text that would overrun the buffer. The temporary string behind c_str()
    // lives until the call has finished.
    std::snprintf(
        line, sizeof line,
        "%ld hands%s, seats %s%s, shoot the moon %s, jack of diamonds %s, seed %llu, %d thread%s\n",
        report.hands,
        o.matches > 0
            ? (" in " + std::to_string(o.matches) + " matches to " + std::to_string(o.matchScore)).c_str()
            : "",
        seats.c_str(), o.rotate ? " (rotated)" : "", o.rules.shootTheMoon ? "on" : "off",
        o.rules.jackOfDiamonds ? "on" : "off", static_cast<unsigned long long>(o.seed), o.threads,
        o.threads == 1 ? "" : "s");
    out += line;
    out += "level   seats  points/hand  95% CI   matches won  moons  decisions  median ms  p95 ms  max ms\n";
    for (const LevelReport& r : report.levels) {
        const std::string won = o.matches > 0 ? std::to_string(r.matchesWon) : "-";
        std::snprintf(line, sizeof line, "%-6s  %5d  %11.3f  %7.3f  %11s  %5d  %9ld  %9.3f  %6.3f  %6.3f\n",
                      std::string(ToString(r.level)).c_str(), r.seats, r.meanPoints, r.ci95, won.c_str(),
                      r.moons, r.decisions, r.medianMs, r.p95Ms, r.maxMs);
        out += line;
    }
    return out;
}

} // namespace hearts::arena
