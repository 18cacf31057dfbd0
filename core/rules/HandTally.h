#pragma once

// HandTally: the score sheet of one hand, filled trick by trick exactly as the round scores it.
// For each taken trick, in this order: the winner's points and hearts grow; the queen-of-spades and
// (rule on) jack-of-diamonds marks are set; then, when the Shoot-the-Moon rule is on and the moon has
// not been shot yet in this hand, a seat holding all 13 hearts and the queen shoots it (MOON_SHOT on
// that seat, ApplyShootTheMoon on every seat). A jack of diamonds taken after the moon still counts
// for its taker. A plain value; nothing allocates.

#include "core/rules/CardSet.h"
#include "core/rules/Scoring.h"

#include <array>

namespace hearts {

class HandTally {
public:
    struct Outcome {
        TrickScore score;      // what the trick added to its winner (before the moon)
        bool moonShot = false; // this trick completed a Shoot the Moon
    };

    // One seat's line of the sheet, as a seat's hand record keeps it.
    struct Seat {
        int score = 0;
        int hearts = 0;
        int marks = 0;
        bool queenOfSpades = false;
        bool jackOfDiamonds = false;
    };

    HandTally() = default;
    explicit HandTally(RuleOptions options) : options_(options) {}
    // A sheet part-way through a hand (a stored hand resumed): every seat's line as recorded, and
    // whether the moon was shot already (then it is not shot again). The shooter is the seat with
    // the MOON_SHOT mark; the cards taken before are not known (Taken starts empty).
    HandTally(RuleOptions options, const std::array<Seat, kSeatCount>& seats, bool moonShot);

    // Scores the four cards of a trick taken by `winner`.
    Outcome AddTrick(int winner, CardSet cards) {
        // Most tricks carry nothing that scores: they only join the winner's pile (and cannot
        // complete a moon, which needs a heart or the queen taken).
        if (!cards.Intersects(pointCards_)) {
            taken_[Index(winner)] |= cards;
            return {};
        }
        return AddScoringTrick(winner, cards);
    }

    const RuleOptions& Options() const { return options_; }
    int Score(int seat) const { return scores_[Index(seat)]; }
    int HeartsCollected(int seat) const { return hearts_[Index(seat)]; }
    int MarksOf(int seat) const { return marks_[Index(seat)]; }
    bool QueenOfSpadesCollected(int seat) const { return queen_[Index(seat)]; }
    // Set only when the jack-of-diamonds rule is on, like the mark.
    bool JackDiamondsCollected(int seat) const { return jack_[Index(seat)]; }
    CardSet Taken(int seat) const { return taken_[Index(seat)]; }
    Seat SeatOf(int seat) const;
    bool IsShotTheMoon() const { return moonShot_; }
    int MoonShooter() const { return moonShooter_; } // -1 when nobody has shot (or it is not known)
    const std::array<int, kSeatCount>& Scores() const { return scores_; }

private:
    static std::size_t Index(int seat) { return static_cast<std::size_t>(seat); }
    // The hearts, the queen of spades and, with its rule on, the jack of diamonds.
    static constexpr CardSet PointCards(RuleOptions options) {
        CardSet cards = CardSet::Suit(Suits::HEARTS);
        cards.Add(kQueenOfSpades);
        if (options.jackOfDiamonds) {
            cards.Add(kJackOfDiamonds);
        }
        return cards;
    }
    Outcome AddScoringTrick(int winner, CardSet cards);

    RuleOptions options_;
    CardSet pointCards_ = PointCards(options_);
    std::array<int, kSeatCount> scores_{};
    std::array<int, kSeatCount> hearts_{};
    std::array<int, kSeatCount> marks_{};
    std::array<bool, kSeatCount> queen_{};
    std::array<bool, kSeatCount> jack_{};
    std::array<CardSet, kSeatCount> taken_{};
    int moonShooter_ = -1;
    bool moonShot_ = false;
};

} // namespace hearts
