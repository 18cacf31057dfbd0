#include "core/rules/HandTally.h"

namespace hearts {

HandTally::Outcome HandTally::AddTrick(int winner, CardSet cards) {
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
    if (options_.shootTheMoon && moonShooter_ < 0 && (outcome.score.hearts > 0 || queen_[w])) {
        const int shooter = hearts::MoonShooter(hearts_, queen_);
        if (shooter >= 0) {
            moonShooter_ = shooter;
            marks_[Index(shooter)] |= static_cast<int>(Marks::MOON_SHOT);
            ApplyShootTheMoon(scores_, hearts_);
            outcome.moonShot = true;
        }
    }
    return outcome;
}

} // namespace hearts
