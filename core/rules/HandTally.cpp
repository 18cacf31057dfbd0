/*
 * Handles the tricks that carry point cards, and converts between one seat's line and the parallel
 * per-seat arrays. AddTrick passes such a trick to AddScoringTrick, which updates the winner's
 * totals first and then tests for a moon on them.
 */
#include "core/rules/HandTally.h"

namespace hearts {

HandTally::HandTally(RuleOptions options, const std::array<Seat, kSeatCount>& seats, bool moonShot)
    : options_(options), moonShot_(moonShot) {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        scores_[i] = seats[i].score;
        hearts_[i] = seats[i].hearts;
        marks_[i] = seats[i].marks;
        queen_[i] = seats[i].queenOfSpades;
        jack_[i] = seats[i].jackOfDiamonds;
        // The first marked seat becomes the shooter; without moonShot the marks are kept but the
        // shooter stays -1.
        if (moonShot && moonShooter_ < 0 && HasMark(seats[i].marks, Marks::MOON_SHOT)) {
            moonShooter_ = static_cast<int>(i);
        }
    }
}

HandTally::Seat HandTally::SeatOf(int seat) const {
    const std::size_t i = Index(seat);
    return {scores_[i], hearts_[i], marks_[i], queen_[i], jack_[i]};
}

HandTally::Outcome HandTally::AddScoringTrick(int winner, CardSet cards) {
    const std::size_t w = Index(winner);
    Outcome outcome;
    outcome.score = ScoreTrick(cards, options_.jackOfDiamonds);
    scores_[w] += outcome.score.points;
    hearts_[w] += outcome.score.hearts;
    marks_[w] |= outcome.score.marks;
    taken_[w] |= cards;
    if (HasMark(outcome.score.marks, Marks::JACK_OF_DIAMONDS)) {
        jack_[w] = true;
    }
    if (HasMark(outcome.score.marks, Marks::QUEEN_OF_SPADES)) {
        queen_[w] = true;
    }
    // Only a trick that brings hearts or the queen can complete the moon.
    if (options_.shootTheMoon && !moonShot_ && (outcome.score.hearts > 0 || queen_[w])) {
        // The qualifier is needed because the member MoonShooter() hides the namespace function.
        const int shooter = hearts::MoonShooter(hearts_, queen_);
        if (shooter >= 0) {
            moonShooter_ = shooter;
            // A jack trick the shooter takes later still meets the queen_[w] condition, so this
            // flag keeps the moon from being applied twice.
            moonShot_ = true;
            marks_[Index(shooter)] |= static_cast<int>(Marks::MOON_SHOT);
            ApplyShootTheMoon(scores_, hearts_);
            outcome.moonShot = true;
        }
    }
    return outcome;
}

} // namespace hearts
