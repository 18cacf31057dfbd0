/*
 * Plays one complete hand in memory, from the deal through the passing and thirteen tricks to the
 * scores. Play and the two seeded entry points all end in PlayCompleteDeal, which works on its own
 * copy of the hands and carries the leader and the broken-hearts flag from trick to trick. Its
 * methods are const, so the policies and options must be set beforehand. Cards picked by user
 * callables go through ChoosePass or ChooseUserPlay, which check them before any hand changes.
 */
#include "core/rules/HandSimulator.h"

#include "core/rules/BotPolicy.h"
#include "core/rules/HandTally.h"
#include "core/rules/Legal.h"
#include "core/rules/Passing.h"
#include "core/rules/TrickRules.h"
#include "core/rules/TrickState.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace hearts {

HandSimulator::HandSimulator(RuleOptions options, DifficultyLevel level) : options_(options) {
    for (SeatPolicy& p : policies_) {
        p.level = level;
    }
}

// A seat outside 0 to 3 throws std::out_of_range from at(); a negative one becomes a huge index
// and throws too.
void HandSimulator::SetPolicy(int seat, SeatPolicy policy) {
    policies_.at(static_cast<std::size_t>(seat)) = std::move(policy);
}

// The empty choosers replace callables set earlier, so the seat goes back to bot choices for both
// passing and playing.
void HandSimulator::SetLevel(int seat, DifficultyLevel level) {
    SetPolicy(seat, SeatPolicy{level, {}, {}});
}

std::array<CardData, 3> HandSimulator::ChoosePass(int seat, CardSet hand,
                                                  PassingCardsDirection direction) const {
    const SeatPolicy& policy = policies_[static_cast<std::size_t>(seat)];
    if (!policy.pass) {
        return ChoosePassingCards(policy.level, hand);
    }
    const std::array<CardData, 3> chosen = policy.pass(PassView{seat, hand, direction});
    const CardSet set = CardSet::OfCards(chosen);
    // A repeated card collapses in the set, so two copies of one card and another give size 2 and
    // are refused.
    if (set.Size() != 3 || !hand.ContainsAll(set)) {
        throw std::invalid_argument("Seat " + std::string(ToString(static_cast<PlayerPosition>(seat))) +
                                    " must pass three distinct cards of its hand");
    }
    return chosen;
}

CardData HandSimulator::ChooseUserPlay(const SeatPolicy& policy, const PlayView& view) {
    const CardData card = policy.play(view);
    if (!view.legal.Contains(card)) {
        throw std::invalid_argument("Seat " + std::string(ToString(static_cast<PlayerPosition>(view.seat))) +
                                    " may not play " + card.ToString());
    }
    return card;
}

HandResult HandSimulator::Play(const Hands& deal, int handNumber) const {
    // PlayCompleteDeal takes for granted that someone holds the two of clubs and that each seat
    // has a card for every trick.
    if (!IsCompleteDeal(deal)) {
        throw std::invalid_argument("A deal must be four hands of 13 distinct cards");
    }
    HandResult r;
    PlayCompleteDeal(r, deal, handNumber);
    return r;
}

// Writes every field of `r`: the plays, leaders, winners and the seats' lines in full each hand, the
// rest when it applies and its blank value otherwise.
void HandSimulator::PlayCompleteDeal(HandResult& r, const Hands& deal, int handNumber) const {
    r.handNumber = handNumber;
    r.dealt = deal;
    r.passDirection = PassDirectionOfHand(handNumber);
    Hands hands = deal;

    if (r.passDirection) {
        // Every seat chooses from its dealt hand before any card changes hands.
        std::array<CardSet, kSeatCount> outgoing{};
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const auto s = static_cast<std::size_t>(seat);
            r.passed[s] = ChoosePass(seat, hands[s], *r.passDirection);
            outgoing[s] = CardSet::OfCards(r.passed[s]);
        }
        for (int seat = 0; seat < kSeatCount; ++seat) {
            hands[static_cast<std::size_t>(seat)] -= outgoing[static_cast<std::size_t>(seat)];
        }
        for (int seat = 0; seat < kSeatCount; ++seat) {
            hands[static_cast<std::size_t>(PassReceiver(seat, *r.passDirection))] |=
                outgoing[static_cast<std::size_t>(seat)];
        }
    } else {
        // The record may come from an earlier hand that did pass, so its old cards are blanked.
        r.passed = {};
    }
    r.afterPass = hands;
    // These two are written later only if the event happens, so a reused record would otherwise
    // keep an old index.
    r.moonTrick = -1;
    r.heartsBrokenPlay = -1;

    // Read once: the loop below runs 52 times a hand, millions of hands a second.
    std::array<bool, kSeatCount> chooses{};
    std::array<DifficultyLevel, kSeatCount> levels{};
    for (std::size_t s = 0; s < policies_.size(); ++s) {
        chooses[s] = static_cast<bool>(policies_[s].play);
        levels[s] = policies_[s].level;
    }
    HandTally tally(options_);
    // Looked up after the passing, because the two of clubs may have changed hands.
    int leader = TwoOfClubsPosition(hands);
    bool heartsBroken = false;
    CardSet playedBefore;
    int playIndex = 0;
    for (int t = 0; t < kHandSize; ++t) {
        std::array<CardData, kSeatCount> onTable{};
        TrickState trick;
        const bool firstTrick = t == 0;
#pragma GCC unroll 4
        for (int k = 0; k < kSeatCount; ++k) {
            // The mask wraps around the four seats: with leader 2 and k = 3, 5 & 3 gives seat 1.
            const int seat = (leader + k) & 3;
            CardSet& hand = hands[static_cast<std::size_t>(seat)];
            const CardSet legal = LegalCardsOf(hand, firstTrick, trick, heartsBroken);
            const auto s = static_cast<std::size_t>(seat);
            // The view's spans cover only what has happened: k cards on the table, and t * 4 plays
            // of finished tricks, so the fifth trick (t = 4) shows 16 plays.
            const CardData card =
                chooses[s]
                    ? ChooseUserPlay(
                          policies_[s],
                          PlayView{
                              seat, t + 1, leader, hand, legal,
                              std::span<const CardData>(onTable.data(), static_cast<std::size_t>(k)),
                              heartsBroken, playedBefore,
                              std::span<const PlayRecord>(r.plays.data(), static_cast<std::size_t>(t * 4))})
                    : FixedRulePlayOf(levels[s], legal, firstTrick, trick);
            hand.Remove(card);
            // True only for the first heart of the hand. playIndex has not advanced yet, so a
            // first heart played second in the fourth trick records 3 * 4 + 1 = 13.
            const bool breaks = !heartsBroken & card.IsHearts();
            r.heartsBrokenPlay = breaks ? playIndex : r.heartsBrokenPlay;
            heartsBroken |= breaks;
            onTable[static_cast<std::size_t>(k)] = card;
            trick.Add(card);
            r.plays[static_cast<std::size_t>(playIndex++)] = PlayRecord{seat, card};
        }
        // winnerIndex counts from the leader, not from seat 0: leader 3 and index 2 give seat 1.
        const int winner = (leader + trick.winnerIndex) & 3;
        r.leaders[static_cast<std::size_t>(t)] = leader;
        r.winners[static_cast<std::size_t>(t)] = winner;
        if (tally.AddTrick(winner, trick.cards).moonShot) {
            r.moonTrick = t;
        }
        // Added only once the trick is over, so playedBefore never includes cards still on the
        // table.
        playedBefore |= trick.cards;
        leader = winner;
    }

    // Read after the last trick, since a moon can rewrite the scores of seats that did not take
    // the trick.
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        r.scores[s] = tally.Score(seat);
        r.heartsCollected[s] = tally.HeartsCollected(seat);
        r.marks[s] = tally.MarksOf(seat);
        r.taken[s] = tally.Taken(seat);
    }
    r.moonShooter = tally.MoonShooter();
}

HandResult HandSimulator::PlaySeeded(std::uint64_t seed, int handNumber) const {
    HandResult r;
    PlayCompleteDeal(r, DealFromSeed(seed), handNumber);
    return r;
}

// The record is filled in place, so if a user callable causes a throw, out is left partly written.
void HandSimulator::PlaySeededInto(HandResult& out, std::uint64_t seed, int handNumber) const {
    PlayCompleteDeal(out, DealFromSeed(seed), handNumber);
}

} // namespace hearts
