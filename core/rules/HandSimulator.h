#pragma once

// HandSimulator: plays one whole hand without the engine — the passing of the hand's number, the
// thirteen tricks from the holder of the two of clubs, and the scoring with the two optional rules —
// with the same rules and bot choices the game's components use, so its record of plays can be
// compared card by card with a played hand.
//
// Each seat has a policy: a bot level, or user callables for playing and passing. Callables are held
// by the simulator and must stay valid while it is used; a callable that returns a card it may not
// play (or pass) makes Play throw std::invalid_argument. Play itself keeps everything on the stack:
// nothing allocates per trick.

#include "core/rules/CardSet.h"
#include "core/rules/CardTypes.h"
#include "core/rules/Deal.h"
#include "core/rules/Scoring.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace hearts {

struct PlayRecord {
    int seat = 0;
    CardData card;
    friend bool operator==(const PlayRecord&, const PlayRecord&) = default;
};

// What a seat sees when it must play a card.
struct PlayView {
    int seat = 0;
    int trickNumber = 1; // 1 … 13
    int leader = 0;
    CardSet hand;
    CardSet legal;                   // LegalCards of the hand; never empty
    std::span<const CardData> trick; // cards already played to this trick, led card first; valid
                                     // only during the call
    bool heartsBroken = false;
    CardSet playedBefore;                // cards of the tricks already finished in this hand
    std::span<const PlayRecord> history; // the plays of those tricks, in order
};

// What a seat sees when it must pass three cards.
struct PassView {
    int seat = 0;
    CardSet hand; // the dealt hand
    PassingCardsDirection direction = PassingCardsDirection::Left;
};

using PlayChooser = std::function<CardData(const PlayView&)>;
using PassChooser = std::function<std::array<CardData, 3>(const PassView&)>;

struct SeatPolicy {
    DifficultyLevel level = DifficultyLevel::Normal; // bot level used where a chooser is empty
    PlayChooser play;
    PassChooser pass;
};

struct HandResult {
    int handNumber = 1;
    std::optional<PassingCardsDirection> passDirection;       // nullopt: a hand without passing
    Hands dealt{};                                            // the hands as dealt
    std::array<std::array<CardData, 3>, kSeatCount> passed{}; // by passer, in hand-over order
    Hands afterPass{};                                        // the hands at the first trick
    std::array<PlayRecord, kDeckSize> plays{};                // all 52 plays in order
    std::array<int, kHandSize> leaders{};                     // leader of each trick
    std::array<int, kHandSize> winners{};                     // winner of each trick
    std::array<int, kSeatCount> scores{};                     // hand scores, Shoot the Moon applied
    std::array<int, kSeatCount> heartsCollected{};
    std::array<int, kSeatCount> marks{}; // bit sets of Marks
    std::array<CardSet, kSeatCount> taken{};
    int moonShooter = -1;      // seat that shot the moon, or -1
    int moonTrick = -1;        // 0-based trick in which it was shot, or -1
    int heartsBrokenPlay = -1; // index into `plays` of the first heart, or -1
};

class HandSimulator {
public:
    explicit HandSimulator(RuleOptions options = {}, DifficultyLevel level = DifficultyLevel::Normal);

    void SetPolicy(int seat, SeatPolicy policy);
    void SetLevel(int seat, DifficultyLevel level); // a plain bot at that seat
    const SeatPolicy& Policy(int seat) const { return policies_[static_cast<std::size_t>(seat)]; }
    const RuleOptions& Options() const { return options_; }
    void SetOptions(RuleOptions options) { options_ = options; }

    // Plays hand number `handNumber` (from 1; it chooses the passing) from `deal`: four hands of 13
    // distinct cards (std::invalid_argument otherwise).
    HandResult Play(const Hands& deal, int handNumber) const;
    // Deals with DealFromSeed(seed), then Play.
    HandResult PlaySeeded(std::uint64_t seed, int handNumber) const;
    // As PlaySeeded, into a record that may hold an earlier hand: every field is written anew, so a
    // caller that plays hand after hand keeps one record rather than clearing a fresh one each time.
    void PlaySeededInto(HandResult& out, std::uint64_t seed, int handNumber) const;

private:
    void PlayCompleteDeal(HandResult& r, const Hands& deal, int handNumber) const;
    std::array<CardData, 3> ChoosePass(int seat, CardSet hand, PassingCardsDirection direction) const;
    static CardData ChooseUserPlay(const SeatPolicy& policy, const PlayView& view);

    RuleOptions options_;
    std::array<SeatPolicy, kSeatCount> policies_;
};

} // namespace hearts
